#pragma once

#include <QtGlobal>

namespace zara::test {

// A TCP listener on 127.0.0.1 that never accepts: connections complete in the kernel's backlog,
// then nothing is ever read or answered. A TLS client waits for a handshake that never comes
// (a connect time-out); an HTTP upload stalls as soon as the small receive window is full
// (a send time-out).
class TlsStallingListener final
{
public:
    TlsStallingListener();
    ~TlsStallingListener();
    TlsStallingListener(const TlsStallingListener &) = delete;
    TlsStallingListener &operator=(const TlsStallingListener &) = delete;

    quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

} // namespace zara::test
