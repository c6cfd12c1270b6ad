/*
 * Sends one reload request for each load event and reports Loading, then the answer or the
 * exception, while a reset simply emits the start state.
 */
#include "chatting/reload_session/reload_session_bloc.h"

#include "chatting/internal_chat/internal_chat_repository.h"

namespace zara::chatting {

ReloadSessionBloc::ReloadSessionBloc(std::shared_ptr<InternalChatRepository> repository,
                                     QObject *parent)
    : Bloc(ReloadSessionState{}, parent)
    , m_repository(std::move(repository))
{
    on<LoadReloadSession>([this](LoadReloadSession e) { return onLoad(e); });
    on<ResetReloadSession>([this](ResetReloadSession) -> QCoro::Task<> {
        emit(ReloadSessionState{});
        co_return;
    });
}

QCoro::Task<> ReloadSessionBloc::onLoad(LoadReloadSession event)
{
    emit(ReloadSessionState{ReloadSessionKind::Loading, {}, {}});
    try {
        auto reloadTask = m_repository->reloadSession(event.internalChatId);
        BaseResponse<nlohmann::json> answer = co_await reloadTask;
        // An answer whose success flag is false lands here too; Error is kept for a request that
        // threw, so listeners must read the answer to notice a refusal.
        emit(ReloadSessionState{ReloadSessionKind::Loaded, std::move(answer), {}});
    } catch (...) {
        emit(ReloadSessionState{ReloadSessionKind::Error, {}, std::current_exception()});
    }
}

} // namespace zara::chatting
