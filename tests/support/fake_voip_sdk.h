#pragma once

// A scripted native VoIP SDK on the channel "com.voip.sdk.channel". Header-only: only the tests
// of the native path include it.
#include "calling/native/sip_wrapper.h"
#include "platform/channels/messenger_link.h"
#include "platform/channels/method_channel.h"
#include "support/async.h"

#include <QStringList>

namespace zara::test {

// The SDK's side of the channel: records every request, answers "getConfigs" with `configs`
// (unanswered while it is null), and sends the SDK's messages to the program.
class FakeVoipSdk
{
public:
    explicit FakeVoipSdk(MessengerLink &link)
        : m_channel(QLatin1String(calling::SipWrapper::channelName), &link.hostSide())
    {
        m_channel.setMethodCallHandler([this](MethodCall call) -> QCoro::Task<MethodResult> {
            requests.append(call);
            if (call.method == QLatin1String("getConfigs")) {
                if (configs.isNull())
                    co_return MethodResult::notImplemented();
                co_return MethodResult::success(configs);
            }
            co_return MethodResult::success();
        });
    }
    ~FakeVoipSdk() { m_channel.setMethodCallHandler({}); }

    void send(const QString &method, const QVariant &arguments = {})
    {
        await(m_channel.invokeMethod(method, arguments));
    }

    QStringList methods() const
    {
        QStringList names;
        for (const MethodCall &call : requests)
            names << call.method;
        return names;
    }

    QList<MethodCall> requests;
    QVariant configs;

private:
    MethodChannel m_channel;
};

} // namespace zara::test
