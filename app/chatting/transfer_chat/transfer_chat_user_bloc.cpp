/*
 * Drives the paged staff pick list from get, search and reset events. A first page or a search
 * replaces the whole list, while a further page is merged into the list already loaded. Both paths
 * turn the repository's answer or exception into one final state, after checking that m_generation
 * still has the value they noted. First pages, searches and resets raise that counter; further
 * pages only read it, so they can be outdated by a new start but never outdate one.
 */
#include "chatting/transfer_chat/transfer_chat_user_bloc.h"

#include "chatting/chat_stored_values.h"
#include "chatting/social_chat/social_chat_repository.h"

#include <QSet>

namespace zara::chatting {

namespace {

using TransferUserListKind = TransferListUserKind;

// Builds the state after a successful fetch; isLoadingMore keeps its default false, which ends the
// loading of a further page.
TransferChatUserState transferUserLoaded(TransferListUser list, int page)
{
    TransferChatUserState state;
    state.kind = TransferUserListKind::Loaded;
    // Must be read before the list is moved away on the next line. An answer without a next entry
    // in its meta is the last page.
    state.hasReachedMax = !list.meta.next.has_value();
    state.transferListUser = std::move(list);
    state.currentPage = page;
    return state;
}

TransferChatUserState transferUserOf(TransferUserListKind kind, std::exception_ptr error = {})
{
    TransferChatUserState state;
    state.kind = kind;
    state.error = std::move(error);
    return state;
}

} // namespace

TransferChatUserBloc::TransferChatUserBloc(std::shared_ptr<SocialChatRepository> repository,
                                           QObject *parent)
    : ChatPersistedBloc(TransferChatUserState{}, parent)
    , m_repository(std::move(repository))
{
    // Needs the finished base and a constructed m_keyword, since restoring runs this class's
    // fromJson.
    hydrate();
    on<GetTransferListUserEvent>([this](GetTransferListUserEvent e) -> QCoro::Task<> {
        // Page 1, and also 0 or a negative number, starts anew without a keyword, so a plain get
        // ends an earlier search.
        if (e.page < 2)
            return onFirstPage(std::nullopt);
        return onFurtherPage(e.page);
    });
    on<SearchByNameEvent>(
        [this](SearchByNameEvent e) { return onFirstPage(std::optional<QString>(e.keyword)); });
    on<ResetTransferListUserEvent>([this](ResetTransferListUserEvent) -> QCoro::Task<> {
        // Outdates first and further pages still waiting, so neither can bring staff back after
        // the reset.
        ++m_generation;
        m_keyword.reset();
        emit(TransferChatUserState{});
        forget();
        co_return;
    });
}

TransferChatUserBloc::~TransferChatUserBloc()
{
    // Left to the base destructor, this could no longer reach toJson of this class or read
    // m_keyword.
    flush();
}

std::optional<nlohmann::json> TransferChatUserBloc::toJson(const TransferChatUserState &state) const
{
    // A list that is loading a further page is still Loaded and is written too, but without its
    // isLoadingMore flag.
    if (state.kind != TransferUserListKind::Loaded)
        return std::nullopt;
    return nlohmann::json{{"transferListUser", zara::toJson(state.transferListUser)},
                          {"currentPage", state.currentPage},
                          {"hasReachedMax", state.hasReachedMax},
                          {"keyword", ChatStoredValues::textOrNull(m_keyword)}};
}

std::optional<TransferChatUserState>
TransferChatUserBloc::fromJson(const nlohmann::json &json) const
{
    auto list = json.find("transferListUser");
    if (list == json.end() || list->is_null())
        return std::nullopt;
    TransferChatUserState state;
    state.kind = TransferUserListKind::Loaded;
    state.transferListUser = zara::fromJson<TransferListUser>(*list);
    // Absent values fall back to page 0 and more to come. isLoadingMore stays false, as a restored
    // true would make onFurtherPage refuse every request with no fetch there to clear it.
    state.currentPage = ChatStoredValues::integerOr(json, "currentPage", 0);
    state.hasReachedMax = ChatStoredValues::booleanOr(json, "hasReachedMax", false);
    m_keyword = ChatStoredValues::text(json, "keyword");
    return state;
}

QCoro::Task<> TransferChatUserBloc::onFirstPage(std::optional<QString> keyword)
{
    m_keyword = keyword;
    const quint64 generation = ++m_generation;
    emit(transferUserOf(TransferUserListKind::Loading));
    TransferListUser answer;
    std::exception_ptr failure;
    try {
        auto listTask = m_repository->transferListUser(1, keyword);
        answer = co_await listTask;
    } catch (...) {
        failure = std::current_exception();
    }
    if (generation != m_generation || isClosed())
        co_return; // a newer first page or search came meanwhile
    if (failure) {
        emit(transferUserOf(TransferUserListKind::Error, failure));
        co_return;
    }
    emit(transferUserLoaded(std::move(answer), 1));
}

QCoro::Task<> TransferChatUserBloc::onFurtherPage(int page)
{
    // A copy, because the state changes during the wait and the merge below needs the list as it
    // was when the page was asked for.
    const TransferChatUserState taken = state();
    // Also keeps further pages from overlapping: the flag emitted below stops a second request
    // here.
    if (taken.kind != TransferUserListKind::Loaded || taken.hasReachedMax || taken.isLoadingMore)
        co_return;
    // Read without raising, as this fetch continues the current list.
    const quint64 generation = m_generation;
    TransferChatUserState more = taken;
    more.isLoadingMore = true;
    emit(more);
    TransferListUser answer;
    std::exception_ptr failure;
    try {
        auto listTask = m_repository->transferListUser(page, m_keyword);
        answer = co_await listTask;
    } catch (...) {
        failure = std::current_exception();
    }
    if (generation != m_generation || isClosed())
        co_return; // the list was started anew meanwhile
    if (failure) {
        // This state is not Loaded, so further pages are ignored until a first page or a search
        // succeeds.
        emit(transferUserOf(TransferUserListKind::Error, failure));
        co_return;
    }
    TransferListUser merged;
    // The newest page's meta decides whether more can be loaded; the old one would still point to
    // the page just fetched.
    merged.meta = answer.meta;
    merged.data = taken.transferListUser.data;
    // With 1, 2, 3 listed and 3, 4 answered, the result is 1, 2, 3, 4. The entry already listed is
    // kept over the new one, and a repeat within the answer is dropped as well.
    QSet<qint64> ids;
    for (const UserData &user : merged.data)
        ids.insert(user.id);
    for (const UserData &user : answer.data) {
        if (!ids.contains(user.id)) {
            ids.insert(user.id);
            merged.data.append(user);
        }
    }
    emit(transferUserLoaded(std::move(merged), page));
}

} // namespace zara::chatting
