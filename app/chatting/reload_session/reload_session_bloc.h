#pragma once

#include "data/envelopes/base_response.h"
#include "platform/bloc.h"

#include <exception>
#include <memory>
#include <variant>

namespace zara::chatting {

class InternalChatRepository;

struct LoadReloadSession
{
    int internalChatId = -1;
};
// Back to the start state (logout).
struct ResetReloadSession
{
};
using ReloadSessionEvent = std::variant<LoadReloadSession, ResetReloadSession>;

enum class ReloadSessionKind { Initial, Loading, Loaded, Error };

// One state of a session reload: the server's answer (carried unread) or the failure.
struct ReloadSessionState
{
    ReloadSessionKind kind = ReloadSessionKind::Initial;
    BaseResponse<nlohmann::json> answer;
    std::exception_ptr failure;

    bool operator==(const ReloadSessionState &other) const
    {
        if (kind != other.kind)
            return false;
        if (kind == ReloadSessionKind::Loaded)
            return answer.success == other.answer.success && answer.errors == other.answer.errors &&
                   answer.data == other.answer.data;
        if (kind == ReloadSessionKind::Error)
            return failure == other.failure;
        return true;
    }
};

// Asks the server to reload the session of one internal conversation and reports when it has
// answered; the answer's success flag is not looked at. Keeps nothing between runs.
class ReloadSessionBloc final : public Bloc<ReloadSessionEvent, ReloadSessionState>
{
public:
    explicit ReloadSessionBloc(std::shared_ptr<InternalChatRepository> repository,
                               QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("ReloadSessionBloc"); }

private:
    QCoro::Task<> onLoad(LoadReloadSession event);

    std::shared_ptr<InternalChatRepository> m_repository;
};

} // namespace zara::chatting
