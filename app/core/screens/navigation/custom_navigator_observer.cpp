/*
 * Turns the changes of one navigator into show and hide events for SizeHeightBloc. Pushes, pops
 * and replacements all end in send, which looks the bloc up again from the navigator each time, so
 * the observer keeps no state of its own.
 */
#include "core/screens/navigation/custom_navigator_observer.h"

#include "core/display/size_height_bloc.h"
#include "platform/provider_scope.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"

#include <QDebug>
#include <QLoggingCategory>

namespace zara {

namespace {

// The warning threshold keeps the debug lines below silent until logging rules enable this
// category.
Q_LOGGING_CATEGORY(routeLog, "zara.routes", QtWarningMsg)
QString observedRouteName(const Route *route)
{
    return route ? route->name() : QStringLiteral("null");
}
} // namespace

void CustomNavigatorObserver::didPush(Route *route, Route *)
{
    const QString name = observedRouteName(route);
    qCDebug(routeLog).noquote() << QStringLiteral("🟢 PUSHED route: ") + name;
    // The cast gives null for a route of another kind, so such a route is logged but leaves the
    // decorations as they are.
    if (qobject_cast<PageRoute *>(route))
        dispatchToBloc(name);
}

void CustomNavigatorObserver::didPop(Route *route, Route *)
{
    qCDebug(routeLog).noquote() << QStringLiteral("🔴 POPPED route: ") + observedRouteName(route);
    const bool canPop = navigator() && navigator()->canPop();
    qCDebug(routeLog).noquote() << QStringLiteral("🔍 After pop, canPop: ") +
                                       (canPop ? QStringLiteral("true") : QStringLiteral("false"));
    if (canPop)
        qCDebug(routeLog).noquote()
            << QStringLiteral("📤 Gửi sự kiện ẩn SizeHeight do vẫn có thể pop");
    // A pop that leaves canPop true sends the hide event again; one that leaves it false sends the
    // show event.
    send(!canPop);
}

void CustomNavigatorObserver::didReplace(Route *newRoute, Route *oldRoute)
{
    qCDebug(routeLog).noquote() << QStringLiteral("🔁 REPLACED ") + observedRouteName(oldRoute) +
                                       QStringLiteral(" \u27A1\uFE0F ") +
                                       observedRouteName(newRoute);
    send(false);
}

void CustomNavigatorObserver::dispatchToBloc(const QString &name)
{
    qCDebug(routeLog).noquote() << QStringLiteral("📤 Gửi sự kiện ẩn SizeHeight do PUSH đến màn: ") +
                                       name;
    // The first page, "/", must not hide the decorations that belong to it.
    if (name != QLatin1String("/"))
        send(false);
}

void CustomNavigatorObserver::send(bool show)
{
    ProviderScope *scope = navigator() ? ProviderScope::of(navigator()) : nullptr;
    if (!scope)
        return;
    try {
        auto bloc = scope->read<SizeHeightBloc>();
        if (show)
            bloc->add(ShowSizeHeightEvent{});
        else
            bloc->add(HideSizeHeightEvent{});
    } catch (const ProviderNotFound &error) {
        // A scope without the bloc costs only a warning; navigation goes on.
        qWarning().noquote() << "CustomNavigatorObserver:" << error.what();
    }
}

} // namespace zara
