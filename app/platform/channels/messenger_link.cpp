/*
 * Joins the two ends on construction; global() builds its pair on first use.
 */
#include "platform/channels/messenger_link.h"

namespace zara {

MessengerLink::MessengerLink()
{
    BinaryMessenger::link(m_app, m_host);
}

MessengerLink &MessengerLink::global()
{
    static MessengerLink link;
    return link;
}

} // namespace zara
