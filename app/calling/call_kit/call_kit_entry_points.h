#pragma once

#include <QMap>
#include <QString>
#include <chrono>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace zara::calling {

// A push message as a push service delivers it.
struct PushMessage
{
    QString title;
    QString body;
    QMap<QString, QString> data;
};

// A call event of a call-kit.
struct CallKitEvent
{
    std::optional<QString> notificationId;
};

// The native path's call-kit markers.
struct CallKitMarkers
{
    bool callKitAccepted = false;
    bool callKitRejected = false;
};

// The entry points a push service and a call-kit call by name while the program is in the
// background (logic layer of the calling feature). The desktop has neither, so nothing calls
// them here; they rely only on what their ports give.
class CallKitEntryPoints
{
public:
    struct Ports
    {
        // Reports a notification action ("notified", "answered") for an id; not awaited.
        std::function<void(const QString &action, const QString &id)> notificationCallback;
        // Installs the incoming-call handler for calls that arrive while the program is off.
        std::function<void()> installIncomingHandler;
        // The persisted "PreloadsBloc" entry, or none.
        std::function<std::optional<nlohmann::json>()> storedPreloads;
        // The WebSocket path's end(): hangs the rejected call up; not awaited.
        std::function<void()> endWebSocketCall;
        // The native path: whether its helper exists, start it, whether it is registered,
        // register it again.
        std::function<bool()> nativeStarted;
        std::function<void()> startNative;
        std::function<bool()> nativeRegistered;
        std::function<void()> registerNative;
        std::function<void(std::chrono::milliseconds, std::function<void()>)> delay;
        CallKitMarkers *markers = nullptr;
    };

    static void handleBackgroundMessage(const PushMessage &message, const Ports &ports);
    static void onCallIncoming(const CallKitEvent &event, const Ports &ports);
    static void onNotifiedCallAccepted(const CallKitEvent &event, const Ports &ports);
    static void onCallAccepted(const CallKitEvent &event, const Ports &ports);
    static void onCallRejected(const CallKitEvent &event, const Ports &ports);
};

} // namespace zara::calling
