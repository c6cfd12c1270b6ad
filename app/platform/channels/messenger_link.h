#pragma once

#include "platform/channels/binary_messenger.h"

namespace zara {

// The two joined ends of the process's channel connection: the application's side and the
// host's side. The host registers its channels on hostSide(), the application on appSide().
class MessengerLink final
{
public:
    MessengerLink();
    MessengerLink(const MessengerLink &) = delete;
    MessengerLink &operator=(const MessengerLink &) = delete;

    // The connection that the host and the application of this process share.
    static MessengerLink &global();

    BinaryMessenger &appSide() { return m_app; }
    BinaryMessenger &hostSide() { return m_host; }

private:
    BinaryMessenger m_app;
    BinaryMessenger m_host;
};

} // namespace zara
