#pragma once

#include <QStringList>

namespace zara {

// The four splash pictures of the start screen, in order; the splash page picks one by its stored
// index modulo the list's length. Each is drawn to cover its area.
inline QStringList splashItems()
{
    return {
        QStringLiteral("assets/images/splash2.png"), QStringLiteral("assets/images/splash4.png"),
        QStringLiteral("assets/images/splash5.png"), QStringLiteral("assets/images/splash6.png")};
}

} // namespace zara
