#pragma once

#include "ui/navigation/navigator_observer.h"

namespace zara {

// The observer every tab root puts on its own navigator: a tab shows its start-page
// decorations (ShowSizeHeightEvent) exactly when its navigator is back at its first page, and
// hides them (HideSizeHeightEvent) as soon as a page is pushed or replaced. SizeHeightBloc is
// found from the navigator; each change is printed to the console.
class CustomNavigatorObserver final : public NavigatorObserver
{
public:
    void didPush(Route *route, Route *previousRoute) override;
    void didPop(Route *route, Route *previousRoute) override;
    void didReplace(Route *newRoute, Route *oldRoute) override;

private:
    void dispatchToBloc(const QString &name);
    void send(bool show);
};

} // namespace zara
