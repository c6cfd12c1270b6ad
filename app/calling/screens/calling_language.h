#pragma once

class QObject;

namespace zara::calling {

// Whether the calling screens around `context` speak Vietnamese: the locale of the nearest
// localization scope, which the shell installs from its language state; English where there is
// none.
bool callingSpeaksVietnamese(const QObject *context);

} // namespace zara::calling
