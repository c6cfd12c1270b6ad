#pragma once

#include <QtGlobal>

namespace zara::test {

// A loopback TCP port that refuses every connection, kept for the life of the object: the port is
// bound but never listened on, so no other server of the test run can be given it (a port freed
// by closing a server can be handed straight to the next one).
class RefusingPort final
{
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort &) = delete;
    RefusingPort &operator=(const RefusingPort &) = delete;

    quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

} // namespace zara::test
