/*
 * Forwards push messages and call-kit events to the ports passed in with them, and keeps no state
 * between calls. Incoming and accepted events are logged and reported as an action word with the
 * event's id. A rejection reports nothing: it reads the stored SIP account and, by its transport,
 * either ends the WebSocket call or brings the native path up again. Every port may be unset, so
 * each is tested before it is used.
 */
#include "calling/call_kit/call_kit_entry_points.h"

#include "data/models/sip_account.h"
#include "data/record/record.h"

#include <QDebug>
#include <nlohmann/json.hpp>

namespace zara::calling {

namespace {

void callKitReport(const CallKitEntryPoints::Ports &ports, const QString &action,
                   const std::optional<QString> &id)
{
    // An event without an id is dropped here, so the handlers can pass theirs on unchecked. An id
    // that is present but empty still goes out.
    if (id && ports.notificationCallback)
        ports.notificationCallback(action, *id);
}

void callKitLog(const char *handler, const CallKitEvent &event)
{
    qDebug().noquote() << handler << event.notificationId.value_or(QStringLiteral("null"));
}

} // namespace

void CallKitEntryPoints::handleBackgroundMessage(const PushMessage &message, const Ports &ports)
{
    if (ports.installIncomingHandler)
        ports.installIncomingHandler();
    qDebug().noquote() << "=======Background Notification here!!!=======";
    qDebug().noquote() << "========================>>>1" << message.title;
    qDebug().noquote() << "========================>>>2" << message.body;
    qDebug().noquote() << "========================>>>3" << message.data;
    // A missing "end_call" reads as "-", so only an explicit "false" together with an id is
    // reported.
    if (message.data.value(QStringLiteral("end_call"), QStringLiteral("-")) ==
            QStringLiteral("false") &&
        message.data.contains(QStringLiteral("id_notification")))
        callKitReport(ports, QStringLiteral("notified"),
                      message.data.value(QStringLiteral("id_notification")));
}

void CallKitEntryPoints::onCallIncoming(const CallKitEvent &event, const Ports &ports)
{
    callKitLog("_onCallIncoming", event);
    callKitReport(ports, QStringLiteral("notified"), event.notificationId);
}

void CallKitEntryPoints::onNotifiedCallAccepted(const CallKitEvent &event, const Ports &ports)
{
    callKitLog("_onNotifiedCallAccepted", event);
    callKitReport(ports, QStringLiteral("answered"), event.notificationId);
}

void CallKitEntryPoints::onCallAccepted(const CallKitEvent &event, const Ports &ports)
{
    callKitLog("_onCallAccepted", event);
    callKitReport(ports, QStringLiteral("answered"), event.notificationId);
}

void CallKitEntryPoints::onCallRejected(const CallKitEvent &, const Ports &ports)
{
    const std::optional<nlohmann::json> preloads =
        ports.storedPreloads ? ports.storedPreloads() : std::nullopt;
    if (!preloads || !preloads->is_object())
        return;
    const auto sip = preloads->find("sip");
    if (sip == preloads->end() || !sip->is_object())
        return;
    SipAccount account;
    // An account that does not read ends the rejection before any marker is changed.
    try {
        account = fromJson<SipAccount>(*sip);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Call-kit: the stored SIP account cannot be read:" << error.what();
        return;
    }
    if (ports.markers)
        ports.markers->callKitAccepted = false;
    if (account.isWss()) {
        if (ports.endWebSocketCall)
            ports.endWebSocketCall();
    } else if (account.isTls()) {
        if (ports.markers) {
            ports.markers->callKitAccepted = false;
            ports.markers->callKitRejected = true;
        }
        // The ports are captured by value because the delayed call can run after the caller's
        // reference has ended.
        auto restart = [ports] {
            // At most one step runs: a helper that is not started is started, and registration is
            // looked at only when it is started or nativeStarted is unset.
            if (ports.nativeStarted && !ports.nativeStarted()) {
                if (ports.startNative)
                    ports.startNative();
            } else if (ports.nativeRegistered && !ports.nativeRegistered()) {
                if (ports.registerNative)
                    ports.registerNative();
            }
        };
        if (ports.delay)
            ports.delay(std::chrono::milliseconds(100), restart);
        else
            restart();
    }
}

} // namespace zara::calling
