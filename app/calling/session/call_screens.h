#pragma once

#include "calling/web_rtc/sip_call.h"

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {
class SipUaCall;
} // namespace zara

namespace zara::calling {

// The shell's call screens as the call listener drives them (implemented by the shell). The
// defaults do nothing and show nothing.
class CallScreens
{
public:
    virtual ~CallScreens() = default;

    // Brings the main window to the front.
    virtual QCoro::Task<> raiseWindow() { co_return; }
    // Opens the call screen for the call.
    virtual QCoro::Task<> showCall(std::shared_ptr<SipUaCall> call)
    {
        Q_UNUSED(call);
        co_return;
    }
    // Whether a screen for this call is shown.
    virtual bool isCallShown(const std::shared_ptr<SipUaCall> &call) const
    {
        Q_UNUSED(call);
        return false;
    }
    // Removes the screen of this call, wherever it is in the stack.
    virtual void closeCall(const std::shared_ptr<SipUaCall> &call) { Q_UNUSED(call); }
    // The native path's one call screen: opens it for the call, tells whether it is shown,
    // removes its own route wherever it is in the stack.
    virtual void showNativeCall(const SipCall &call) { Q_UNUSED(call); }
    virtual bool isNativeCallShown() const { return false; }
    virtual void closeNativeCall() {}
    // Opens the call rating for the notification id.
    virtual void openRating(const QString &notificationId) { Q_UNUSED(notificationId); }
};

} // namespace zara::calling
