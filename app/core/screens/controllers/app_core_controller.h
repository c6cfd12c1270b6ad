#pragma once

#include "core/controllers/core_controller.h"

#include <functional>
#include <memory>

namespace zara {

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
    QCoro::Task<> onWebRTCCallIncoming(WebRtcCall *call) override;
    void onSipCallIncoming(QWidget *context, const SipCall &call) override;
    void onTaskCreating(QWidget *context, int userId) override;
    void onTicketCreating(QWidget *context, int userId, const ProcessUnit *processUnit) override;

private:
    bool m_foreground = true;
};

} // namespace zara
