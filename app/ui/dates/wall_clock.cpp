/*
 * Supplies the current moment from one replaceable clock. An installed clock is held by plain
 * pointer, so it must outlive its installation.
 */
#include "ui/dates/wall_clock.h"

namespace zara {

namespace {

class SystemWallClock final : public WallClock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

WallClock *installedWallClock = nullptr;

} // namespace

WallClock &WallClock::global()
{
    static SystemWallClock system;
    return installedWallClock ? *installedWallClock : system;
}

void WallClock::setGlobal(WallClock *clock)
{
    installedWallClock = clock;
}

} // namespace zara
