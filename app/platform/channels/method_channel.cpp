/*
 * Turns method calls into binary messages and back. On the calling end invokeMethod() encodes the
 * call, sends it and decodes the reply. On the other end the registered lambda hands each message
 * to answer(), which decodes it, awaits the handler and encodes the result. An empty reply stands
 * for "not implemented" on both sides.
 */
#include "platform/channels/method_channel.h"

#include "platform/channels/binary_messenger.h"
#include "platform/channels/standard_method_codec.h"

#include <optional>

namespace zara {

namespace {

QString describe(std::exception_ptr error)
{
    // An exception_ptr cannot be read directly; rethrowing it gives access to its text.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// Answers one incoming message; the handler is held by value in this frame for the whole call.
QCoro::Task<QByteArray> answer(MethodChannel::Handler handler, QByteArray message)
{
    // Set by whichever step fails first; the later steps are then skipped and the last line
    // answers with the error.
    std::exception_ptr failure;
    MethodCall call;
    try {
        call = StandardMethodCodec::decodeMethodCall(message);
    } catch (...) {
        failure = std::current_exception();
    }
    std::optional<MethodResult> result;
    if (!failure) {
        try {
            result = co_await handler(std::move(call));
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (!failure) {
        // Encoding can throw as well, so a result that cannot be sent still gets an error reply.
        try {
            switch (result->kind) {
            case MethodResult::Kind::Success:
                co_return StandardMethodCodec::encodeSuccess(result->value);
            case MethodResult::Kind::Error:
                co_return StandardMethodCodec::encodeError(result->errorCode, result->errorMessage,
                                                           result->errorDetails);
            case MethodResult::Kind::NotImplemented:
                co_return QByteArray();
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }
    co_return StandardMethodCodec::encodeError(QStringLiteral("error"), describe(failure), {});
}

} // namespace

MethodChannel::MethodChannel(QString name, BinaryMessenger *messenger)
    : m_name(std::move(name))
    , m_messenger(messenger)
{
}

QCoro::Task<MethodResult> MethodChannel::invokeMethod(QString method, QVariant arguments) const
{
    // Everything the call needs is copied before the first wait: the channel object may go.
    const QPointer<BinaryMessenger> messenger = m_messenger;
    const QString name = m_name;
    // Encoded before the messenger is checked, so arguments that cannot be sent throw even when
    // the messenger is gone.
    const QByteArray message =
        StandardMethodCodec::encodeMethodCall({std::move(method), std::move(arguments)});
    if (!messenger)
        co_return MethodResult::notImplemented();
    const QByteArray reply = co_await messenger->send(name, message);
    if (reply.isEmpty())
        co_return MethodResult::notImplemented();
    co_return StandardMethodCodec::decodeEnvelope(reply);
}

void MethodChannel::setMethodCallHandler(Handler handler)
{
    if (!m_messenger)
        return;
    if (!handler) {
        m_messenger->setMessageHandler(m_name, {});
        return;
    }
    // Captures the handler and not this, so the registration does not depend on the channel
    // object.
    m_messenger->setMessageHandler(m_name, [handler = std::move(handler)](QByteArray message) {
        return answer(handler, std::move(message));
    });
}

} // namespace zara
