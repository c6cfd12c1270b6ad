#pragma once

#include "platform/channels/method_call.h"
#include "platform/channels/method_result.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

namespace zara {

class BinaryMessenger;

// A named channel of method calls over one end of the messenger. invokeMethod() sends a call to
// the other end and waits for its answer; setMethodCallHandler() answers the calls that the
// other end sends on this name. Arguments and answers are copied through StandardMethodCodec.
//
// The channel object is a light handle: the handler it registers stays with the messenger
// after the object is gone, and a call in flight does not need the object.
class MethodChannel final
{
public:
    using Handler = std::function<QCoro::Task<MethodResult>(MethodCall call)>;

    MethodChannel(QString name, BinaryMessenger *messenger);

    const QString &name() const { return m_name; }

    // The other end's answer; not implemented when nobody there handles the channel or the
    // method. Throws ChannelCodecError when the arguments hold a value that cannot be sent.
    QCoro::Task<MethodResult> invokeMethod(QString method, QVariant arguments = {}) const;

    // Every call is answered once: by the handler's result, or by an error with code "error"
    // when the call cannot be read, the handler throws or its value cannot be sent. An empty
    // handler removes the registration.
    void setMethodCallHandler(Handler handler);

private:
    QString m_name;
    QPointer<BinaryMessenger> m_messenger;
};

} // namespace zara
