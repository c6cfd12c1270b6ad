#pragma once

#include <memory>

class QNetworkAccessManager;

namespace zara {

// A QNetworkAccessManager that goes with the application object. Qt runs each manager's
// exchanges on a thread of its own; a manager still alive after the application object (kept by
// a static object, or by a request in flight whose coroutine holds its owner) would go on
// connecting and reading TLS keys while the process tears down, and crash it. When the
// application object goes, every such manager aborts its replies (their awaiters resume with
// "operation cancelled") and is deleted, which stops its thread. Used by the UI thread only.
class AppBoundNetwork final
{
public:
    AppBoundNetwork();
    ~AppBoundNetwork();
    AppBoundNetwork(const AppBoundNetwork &) = delete;
    AppBoundNetwork &operator=(const AppBoundNetwork &) = delete;

    // Null once the application object is going: nothing may be sent any more.
    QNetworkAccessManager *manager() const { return m_closed ? nullptr : m_manager.get(); }

    // What the application object's end does to every live manager; exposed for tests.
    static void closeAll();

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
    bool m_closed = false;
};

} // namespace zara
