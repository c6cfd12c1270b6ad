#pragma once

#include "core/controllers/core_controller.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>

namespace zara {

class Route;

// The shell's side of CoreController. Pages and sheets of other packages are found by name in
// the ScreenRegistry; the SIP paths, the host channel and the fetches of other packages come
// from the service locator. The foreground flag gates the incoming-call screen of the WebSocket
// SIP path; it is set at start-up.
class AppCoreController final : public CoreController
{
public:
    explicit AppCoreController(bool foreground);

    bool isForeground() const { return m_foreground; }

    QCoro::Task<> onDirectChat(QWidget *context, int userId) override;
    QCoro::Task<> onDirectChatDesktop(QWidget *context, int userId) override;
    QCoro::Task<> onSocialChat(QWidget *context, int conversationId) override;
    void onViewUserDetail(QWidget *context, const QString &avatarUrl, const QString &fullName,
                          int userId, const QString &username,
                          const std::optional<QString> &heroTag) override;
    // Stops both SIP paths, clears the previous user's SIP account and real-time configuration,
    // then resets the session's state machines in the order of LogoutResets (each deleting its
    // persisted entries). Does not navigate.
    void onLogOut(QWidget *context) override;
    void onCallSetting(QWidget *context) override;
    QCoro::Task<> onViewFeedbackDetail(QWidget *context, int ticketId) override;
    void onSipCallRating(QWidget *context, const QString &callId) override;
    // Pushes the call screen unless the call failed or ended, while in the foreground. The call
    // listener of the WebSocket path has brought the window forward at the call's initiation
    // already; this does not raise it a second time.
    QCoro::Task<> onWebRTCCallIncoming(std::shared_ptr<SipUaCall> call) override;
    void onSipCallIncoming(QWidget *context, const calling::SipCall &call) override;
    void onTaskCreating(QWidget *context, int userId) override;
    void onTicketCreating(QWidget *context, int userId, const ProcessUnit *processUnit) override;

    // The call screen of a WebSocket call, pushed with a fade on the application's top navigator
    // (the bubble's tap and onWebRTCCallIncoming). Does nothing without a call or navigator.
    void showWebRtcCallScreen(const std::shared_ptr<SipUaCall> &call) override;
    // The native path's call screen on the application's top navigator.
    void showSipCallScreen(const calling::SipCall &call) override;
    // Whether a call screen pushed for this call is still on the top navigator.
    bool isCallShown(const std::shared_ptr<SipUaCall> &call) const override;
    // Removes the call screens of this call, wherever they are in the stack.
    void closeCall(const std::shared_ptr<SipUaCall> &call) override;

private:
    bool m_foreground = true;
    // The call screens pushed, by call id.
    QMultiHash<QByteArray, QPointer<Route>> m_callRoutes;
};

} // namespace zara
