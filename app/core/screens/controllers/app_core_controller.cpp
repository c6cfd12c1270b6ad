#include "core/screens/controllers/app_core_controller.h"

namespace zara {

// The screens these operations open belong to features that are not part of the program yet;
// until they are, the operations do nothing.

AppCoreController::AppCoreController(bool foreground)
    : m_foreground(foreground)
{
}

QCoro::Task<> AppCoreController::onDirectChat(QWidget *, int)
{
    co_return;
}

QCoro::Task<> AppCoreController::onDirectChatDesktop(QWidget *, int)
{
    co_return;
}

QCoro::Task<> AppCoreController::onSocialChat(QWidget *, int)
{
    co_return;
}

void AppCoreController::onViewUserDetail(QWidget *, const QString &, const QString &, int,
                                         const QString &, const std::optional<QString> &)
{
}

void AppCoreController::onLogOut(QWidget *)
{
}

void AppCoreController::onCallSetting(QWidget *)
{
}

QCoro::Task<> AppCoreController::onViewFeedbackDetail(QWidget *, int)
{
    co_return;
}

void AppCoreController::onSipCallRating(QWidget *, const QString &)
{
}

QCoro::Task<> AppCoreController::onWebRTCCallIncoming(WebRtcCall *)
{
    co_return;
}

void AppCoreController::onSipCallIncoming(QWidget *, const SipCall &)
{
}

void AppCoreController::onTaskCreating(QWidget *, int)
{
}

void AppCoreController::onTicketCreating(QWidget *, int, const ProcessUnit *)
{
}

} // namespace zara
