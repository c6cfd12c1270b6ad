#pragma once

#include "platform/sip/sip_message.h"

#include <QObject>

namespace zara {

// Turns the final response of a client transaction into a signal that a coroutine can wait
// for. Internal to the user agent.
class SipResponseWaiter final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void finished(const zara::SipMessage &response);
};

} // namespace zara
