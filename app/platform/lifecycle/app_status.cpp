/*
 * Both setters store the new value before signalling, so a slot that calls the getter sees it.
 */
#include "platform/lifecycle/app_status.h"

namespace zara {

AppStatus::~AppStatus() = default;

void AppStatus::setLifecycle(AppLifecycle state)
{
    if (state == m_lifecycle)
        return;
    m_lifecycle = state;
    Q_EMIT lifecycleChanged(state);
}

void AppStatus::setInternet(bool online)
{
    // An unset optional equals neither true nor false, so the first report is signalled.
    if (m_internet == online)
        return;
    m_internet = online;
    Q_EMIT internetChanged(online);
}

} // namespace zara
