/*
 * Listens on a loopback port without accepting here: the kernel completes the TCP connection from
 * its queue, so a client connects but its TLS handshake gets no answer.
 */
#include "support/tls_stalling_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace zara::test {

TlsStallingListener::TlsStallingListener()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        throw std::runtime_error("stalling listener: no socket");
    // Set before listen(), so that the queued connections inherit a small window.
    const int window = 4096;
    ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left at zero, so bind() picks a free one and getsockname() writes it back into
    // `address` for m_port.
    if (::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(m_fd, 16) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(m_fd);
        throw std::runtime_error("stalling listener: cannot listen on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);
}

TlsStallingListener::~TlsStallingListener()
{
    ::close(m_fd);
}

} // namespace zara::test
