#pragma once

#include <QUrl>

namespace zara {

// Opens addresses outside the application (the desktop's browser). Only http and https
// addresses are opened; anything else is refused and logged (without its query). Subclasses
// replace the desktop call (tests).
class UrlLauncher
{
public:
    virtual ~UrlLauncher();

    // The application's launcher (the desktop's unless replaced).
    static UrlLauncher &global();
    static void setGlobal(UrlLauncher *launcher);

    // Answers whether the address was handed on.
    bool open(const QUrl &url);

protected:
    virtual bool launchExternally(const QUrl &url);
};

} // namespace zara
