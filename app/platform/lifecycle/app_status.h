#pragma once

#include "platform/lifecycle/app_lifecycle.h"

#include <QObject>
#include <optional>

namespace zara {

// Port to two facts about the running program that change under it: its life-cycle state (is
// the window the active one, hidden, suspended) and whether the internet is reachable. Each
// change is signalled once; a repeated value is not. The internet status is unknown until the
// platform has said something, and stays unknown when the platform cannot tell. The Qt
// implementation lives with the widget-side platform code; tests report changes by hand.
class AppStatus : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~AppStatus() override;

    AppLifecycle lifecycle() const { return m_lifecycle; }
    // True online, false offline, nothing while unknown.
    std::optional<bool> internet() const { return m_internet; }

Q_SIGNALS:
    void lifecycleChanged(AppLifecycle state);
    void internetChanged(bool online);

protected:
    void setLifecycle(AppLifecycle state);
    void setInternet(bool online);

private:
    AppLifecycle m_lifecycle = AppLifecycle::resumed;
    std::optional<bool> m_internet;
};

} // namespace zara
