/*
 * Answers the get, search and reset events of the group pick list. Get and search run the same
 * fetch coroutine, which emits Loading, waits for the repository and then emits Loaded or Error.
 * Fetches and resets share one counter, m_generation, and an answer counts only if the counter has
 * not moved during the wait. The keyword lives beside the state in m_keyword, so storing and
 * restoring handle the two together.
 */
#include "chatting/transfer_chat/transfer_chat_group_bloc.h"

#include "chatting/chat_stored_values.h"
#include "chatting/social_chat/social_chat_repository.h"

namespace zara::chatting {

namespace {

// The defaults leave list and error empty, so a Loading state no longer carries the groups loaded
// before it.
TransferChatGroupState transferGroupOf(TransferListGroupKind kind, TransferListGroup list = {},
                                       std::exception_ptr error = {})
{
    TransferChatGroupState state;
    state.kind = kind;
    state.transferListGroup = std::move(list);
    state.error = std::move(error);
    return state;
}

} // namespace

TransferChatGroupBloc::TransferChatGroupBloc(std::shared_ptr<SocialChatRepository> repository,
                                             QObject *parent)
    : ChatPersistedBloc(TransferChatGroupState{}, parent)
    , m_repository(std::move(repository))
{
    // Called here and not from the base constructor, because fromJson is an override of this class
    // and writes m_keyword, which does not exist before the base is built.
    hydrate();
    on<GetTransferListGroupEvent>(
        [this](GetTransferListGroupEvent) { return onFetch(std::nullopt); });
    on<SearchByGroupNameEvent>(
        [this](SearchByGroupNameEvent e) { return onFetch(std::optional<QString>(e.keyword)); });
    on<ResetTransferListGroupEvent>([this](ResetTransferListGroupEvent) -> QCoro::Task<> {
        // Makes a fetch that is still waiting drop its answer, which would otherwise fill the list
        // again after the reset.
        ++m_generation;
        m_keyword.reset();
        emit(TransferChatGroupState{});
        forget();
        co_return;
    });
}

TransferChatGroupBloc::~TransferChatGroupBloc()
{
    // Must happen while this class is still whole: in the base destructor toJson would no longer
    // be reached and m_keyword would be gone.
    flush();
}

std::optional<nlohmann::json>
TransferChatGroupBloc::toJson(const TransferChatGroupState &state) const
{
    if (state.kind != TransferListGroupKind::Loaded)
        return std::nullopt;
    return nlohmann::json{{"transferListGroup", zara::toJson(state.transferListGroup)},
                          {"keyword", ChatStoredValues::textOrNull(m_keyword)}};
}

std::optional<TransferChatGroupState>
TransferChatGroupBloc::fromJson(const nlohmann::json &json) const
{
    auto list = json.find("transferListGroup");
    // Without a stored list nothing is restored and m_keyword stays as it was.
    if (list == json.end() || list->is_null())
        return std::nullopt;
    TransferChatGroupState state =
        transferGroupOf(TransferListGroupKind::Loaded, zara::fromJson<TransferListGroup>(*list));
    m_keyword = ChatStoredValues::text(json, "keyword");
    return state;
}

QCoro::Task<> TransferChatGroupBloc::onFetch(std::optional<QString> keyword)
{
    m_keyword = keyword;
    // If a first search takes number 1 and a second takes 2, the first finds 1 against 2 on its
    // return and ends silently.
    const quint64 generation = ++m_generation;
    emit(transferGroupOf(TransferListGroupKind::Loading));
    TransferListGroup answer;
    std::exception_ptr failure;
    try {
        // A get asks without a keyword whatever the kept one is.
        auto listTask = m_repository->transferListGroup(keyword);
        answer = co_await listTask;
    } catch (...) {
        failure = std::current_exception();
    }
    // Checked before the failure is looked at, so an outdated error is dropped just like an
    // outdated list.
    if (generation != m_generation || isClosed())
        co_return; // a newer fetch came meanwhile
    if (failure) {
        emit(transferGroupOf(TransferListGroupKind::Error, {}, failure));
        co_return;
    }
    emit(transferGroupOf(TransferListGroupKind::Loaded, std::move(answer)));
}

} // namespace zara::chatting
