/*
 * Carries the canned replies through loading, local searching and reset. The list and the last
 * search result travel together in the states, and each step copies forward the part it does not
 * change, so the old replies stay available during a reload and after a failed one. Searching
 * works on the list already held and sends no request. A reset counter ties a running load to the
 * period in which it began.
 */
#include "chatting/quick_replies/quick_replies_bloc.h"

#include "chatting/social_chat/social_chat_repository.h"
#include "data/utils/string_extension.h"
#include "platform/search/fuzzy_search.h"

#include <stdexcept>

namespace zara::chatting {

namespace {

using QuickRepliesListKind = QuickRepliesKind;

QuickRepliesState quickRepliesState(QuickRepliesListKind kind, QList<QuickReply> list,
                                    QList<QuickReply> search)
{
    QuickRepliesState state;
    state.kind = kind;
    state.quickReplyList = std::move(list);
    state.quickReplyListSearch = std::move(search);
    return state;
}

} // namespace

QuickRepliesBloc::QuickRepliesBloc(std::shared_ptr<SocialChatRepository> repository,
                                   QObject *parent)
    : ChatPersistedBloc(QuickRepliesState{}, parent)
    , m_repository(std::move(repository))
{
    hydrate();
    on<ResetQuickRepliesEvent>([this](ResetQuickRepliesEvent) -> QCoro::Task<> {
        // Marks loads still waiting as outdated; onGet() compares this count after its wait.
        ++m_resets;
        emit(QuickRepliesState{});
        // Follows the emit because toJson() gives even the empty state a form, an empty array.
        forget();
        co_return;
    });
    on<GetQuickRepliesEvent>([this](GetQuickRepliesEvent) { return onGet(); });
    on<SearchQuickRepliesEvent>([this](SearchQuickRepliesEvent e) -> QCoro::Task<> {
        onSearch(e);
        co_return;
    });
}

QuickRepliesBloc::~QuickRepliesBloc()
{
    flush();
}

QList<QuickReply> QuickRepliesBloc::search(const QList<QuickReply> &list, const QString &keyword)
{
    // Accents are stripped here and again in the collection callback; doing it on one side only
    // would keep accented and plain spellings apart. A keyword of spaces trims to nothing and
    // returns the whole list.
    const QString pattern = StringExtension::removeDiacritics(keyword).trimmed();
    if (pattern.isEmpty())
        return list;
    FuzzySearch fuzzy({{QStringLiteral("question"), 0.6}, {QStringLiteral("answer"), 0.4}},
                      FuzzyOptions{0, 100, 0.2, 32});
    // The key number follows the order of the weights above: 0 is the question, 1 the answer. The
    // index is the position in list, which is how a hit is turned back into its reply.
    fuzzy.setCollection(int(list.size()), [&list](int index, int key) {
        const QuickReply &reply = list[index];
        return StringExtension::removeDiacritics(key == 0 ? reply.question : reply.answer);
    });
    QList<QuickReply> found;
    for (const FuzzyHit &hit : fuzzy.search(pattern))
        found.append(list[hit.index]);
    return found;
}

std::optional<nlohmann::json> QuickRepliesBloc::toJson(const QuickRepliesState &state) const
{
    // Only the replies are written, whatever the kind; the search result and the error are left
    // out, so fromJson() comes back as Loaded with an empty search.
    nlohmann::json list = nlohmann::json::array();
    for (const QuickReply &reply : state.quickReplyList)
        list.push_back(zara::toJson(reply));
    return nlohmann::json{{"quickReplyList", std::move(list)}};
}

std::optional<QuickRepliesState> QuickRepliesBloc::fromJson(const nlohmann::json &json) const
{
    auto it = json.find("quickReplyList");
    if (it == json.end() || !it->is_array())
        return std::nullopt;
    QList<QuickReply> list;
    for (const auto &item : *it) {
        // One bad entry rejects the whole stored list instead of leaving a partial one.
        if (!item.is_object())
            throw std::runtime_error("stored quick replies: an entry is not an object");
        list.append(zara::fromJson<QuickReply>(item));
    }
    return quickRepliesState(QuickRepliesListKind::Loaded, std::move(list), {});
}

QCoro::Task<> QuickRepliesBloc::onGet()
{
    // Taken before the wait: if it is 0 here and a reset makes m_resets 1 meanwhile, the late
    // answer is dropped and cannot bring the old replies back.
    const quint64 resets = m_resets;
    emit(quickRepliesState(QuickRepliesListKind::Loading, state().quickReplyList,
                           state().quickReplyListSearch));
    QList<QuickReply> replies;
    std::exception_ptr failure;
    try {
        auto repliesTask = m_repository->getConversationQuickReply();
        replies = co_await repliesTask;
    } catch (...) {
        // Kept for later rather than emitted here, so the reset check below covers failures as
        // well as answers.
        failure = std::current_exception();
    }
    if (resets != m_resets || isClosed())
        co_return; // reset (logout) meanwhile
    if (failure) {
        QuickRepliesState error = quickRepliesState(
            QuickRepliesListKind::Error, state().quickReplyList, state().quickReplyListSearch);
        error.error = failure;
        emit(error);
        co_return;
    }
    // The search result is read after the wait, so one produced in the meantime is kept.
    emit(quickRepliesState(QuickRepliesListKind::Loaded, std::move(replies),
                           state().quickReplyListSearch));
}

void QuickRepliesBloc::onSearch(const SearchQuickRepliesEvent &event)
{
    // Only a truly empty keyword ends the search and clears its result; spaces go on to search()
    // and end as Searched with all replies.
    if (event.keyword.isEmpty()) {
        emit(quickRepliesState(QuickRepliesListKind::Loaded, state().quickReplyList, {}));
        return;
    }
    // With nothing to search no state goes out, and the current one stays as it is.
    if (state().quickReplyList.isEmpty())
        return;
    emit(quickRepliesState(QuickRepliesListKind::Searching, state().quickReplyList,
                           state().quickReplyListSearch));
    emit(quickRepliesState(QuickRepliesListKind::Searched, state().quickReplyList,
                           search(state().quickReplyList, event.keyword)));
}

} // namespace zara::chatting
