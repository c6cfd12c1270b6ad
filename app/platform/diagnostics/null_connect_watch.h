#pragma once

#include <QString>

namespace zara {

// Watches Qt's own complaint about a signal connection made with a null sender or receiver
// ("QObject::connect(...): invalid nullptr parameter"). Such a connection is always a lifetime
// fault (an object used after it was let go, or before it was made): the watch logs it as an
// error naming the calling frames, counts it, and passes every message on to the handler that
// was installed before. Installed once by the program and by the test mains.
class NullConnectWatch final
{
public:
    // Installs the watch over the current message handler; a second call does nothing.
    static void install();
    // How many null connections were reported since the watch was installed.
    static int count();
    // The first report's text with its calling frames ("" when there was none).
    static QString firstReport();
};

} // namespace zara
