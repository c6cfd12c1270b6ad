#pragma once

#include <QApplication>

namespace zara {

// The program's application object. An exception that escapes an event handler would otherwise
// end the program; here it is handed to the guarded zone (and so to the logger) and the event
// counts as not handled, and the event loop goes on.
class GuardedApplication final : public QApplication
{
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace zara
