#pragma once

#include <QDateTime>

namespace zara {

// The wall-clock time of the kit's date texts. The system clock reads the local time; a test
// installs a clock fixed at a chosen moment so that "now" does not move under its table.
class WallClock
{
public:
    virtual ~WallClock() = default;

    // The current local moment.
    virtual QDateTime now() const = 0;

    // The clock in use: the system clock unless a test installed another.
    static WallClock &global();
    // Installs a clock (not owned); nullptr restores the system clock.
    static void setGlobal(WallClock *clock);
};

} // namespace zara
