#pragma once

#include <QUrl>

namespace zara {

// Opens addresses outside the application (the desktop's browser). Only http and https
// addresses are opened; anything else is refused and logged (without its query). The device's
// dialler has its own narrow entry for a "tel:" link to a plain number. Subclasses replace the
// desktop call (tests).
class UrlLauncher
{
public:
    virtual ~UrlLauncher();

    // The application's launcher (the desktop's unless replaced).
    static UrlLauncher &global();
    static void setGlobal(UrlLauncher *launcher);

    // Answers whether the address was handed on.
    bool open(const QUrl &url);
    // Opens "tel:" with `number` as its path, when it holds only digits, '+', '*' and '#';
    // anything else is refused and logged. Answers whether the link was handed on.
    bool openTel(const QString &number);

protected:
    virtual bool launchExternally(const QUrl &url);
};

} // namespace zara
