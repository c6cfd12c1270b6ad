#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace zara::calling {
struct SipCall;
} // namespace zara::calling

namespace zara {

struct ProcessUnit;
class SipUaCall;

// What feature packages ask of the application shell: open a conversation, a profile or a
// ticket, show an incoming call, log out, open the call settings and the creation sheets. The
// shell implements it; features find it in the service locator by this type and pass the
// widget they act from as context.
class CoreController
{
public:
    virtual ~CoreController();

    virtual QCoro::Task<> onDirectChat(QWidget *context, int userId) = 0;
    virtual QCoro::Task<> onDirectChatDesktop(QWidget *context, int userId) = 0;
    virtual QCoro::Task<> onSocialChat(QWidget *context, int conversationId) = 0;
    virtual void onViewUserDetail(QWidget *context, const QString &avatarUrl,
                                  const QString &fullName, int userId, const QString &username,
                                  const std::optional<QString> &heroTag = std::nullopt) = 0;
    virtual void onLogOut(QWidget *context) = 0;
    virtual void onCallSetting(QWidget *context) = 0;
    virtual QCoro::Task<> onViewFeedbackDetail(QWidget *context, int ticketId) = 0;
    virtual void onSipCallRating(QWidget *context, const QString &callId) = 0;
    // A call of the WebSocket path changed state: shows its call screen above the whole shell.
    virtual QCoro::Task<> onWebRTCCallIncoming(std::shared_ptr<SipUaCall> call) = 0;
    virtual void onSipCallIncoming(QWidget *context, const calling::SipCall &call) = 0;
    virtual void onTaskCreating(QWidget *context, int userId) = 0;
    // processUnit may be null (none given).
    virtual void onTicketCreating(QWidget *context, int userId,
                                  const ProcessUnit *processUnit = nullptr) = 0;

    // The call screens on the application's top navigator: a WebSocket call's, a native call's,
    // whether one pushed for a call is still there, and their removal wherever they are.
    virtual void showWebRtcCallScreen(const std::shared_ptr<SipUaCall> &call) = 0;
    virtual void showSipCallScreen(const calling::SipCall &call) = 0;
    virtual bool isCallShown(const std::shared_ptr<SipUaCall> &call) const = 0;
    virtual void closeCall(const std::shared_ptr<SipUaCall> &call) = 0;
};

} // namespace zara
