/*
 * Feeds two Qt sources into the base class: the application state from construction on, and the
 * network reachability once the first frame stands. Each is read once and then followed by its
 * signal. Two static functions translate Qt's values, and the base's setters receive the results.
 */
#include "platform/widgets/qt_app_status.h"

#include "platform/widgets/first_frame.h"

#include <QDebug>
#include <QGuiApplication>

namespace zara {

QtAppStatus::QtAppStatus(QObject *parent)
    : AppStatus(parent)
{
    // Without an application object the life cycle is neither set nor followed here. The current
    // state is read first, because the signal reports only later changes.
    if (qGuiApp) {
        setLifecycle(lifecycleFor(QGuiApplication::applicationState()));
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { setLifecycle(lifecycleFor(state)); });
    }
    // The system's network backend (a plug-in and the libraries under it) loads once the
    // program's first frame stands; the internet status is unknown until then.
    FirstFrame::program().then(this, [this] { followNetwork(); });
}

void QtAppStatus::followNetwork()
{
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        // Static, so the warning appears once in the program however many status objects are made.
        static bool told = false;
        if (!told) {
            told = true;
            qWarning().noquote() << "Internet status: no network information backend; "
                                    "connection changes are not followed";
        }
        return;
    }
    QNetworkInformation *info = QNetworkInformation::instance();
    // The signal reports changes only, so the value at this moment is passed on by hand.
    reachabilityChanged(info->reachability());
    connect(info, &QNetworkInformation::reachabilityChanged, this,
            &QtAppStatus::reachabilityChanged);
}

AppLifecycle QtAppStatus::lifecycleFor(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return AppLifecycle::resumed;
    case Qt::ApplicationInactive:
        return AppLifecycle::inactive;
    case Qt::ApplicationHidden:
        return AppLifecycle::hidden;
    case Qt::ApplicationSuspended:
        return AppLifecycle::paused;
    }
    // Reached only by a value outside the cases above.
    return AppLifecycle::inactive;
}

std::optional<bool> QtAppStatus::onlineFor(QNetworkInformation::Reachability reachability)
{
    switch (reachability) {
    case QNetworkInformation::Reachability::Online:
        return true;
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
        return false;
    case QNetworkInformation::Reachability::Unknown:
        break;
    }
    return std::nullopt;
}

void QtAppStatus::reachabilityChanged(QNetworkInformation::Reachability reachability)
{
    // Unknown passes nothing on, so the last status stays: after Online followed by Unknown, the
    // app still counts as online.
    if (const auto online = onlineFor(reachability))
        setInternet(*online);
}

} // namespace zara
