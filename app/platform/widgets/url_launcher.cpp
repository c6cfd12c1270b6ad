/*
 * Both entries check their input first and only then call the virtual launchExternally(), so a
 * subclass replaces the hand-over and keeps the checks.
 */
#include "platform/widgets/url_launcher.h"

#include "platform/images/loggable_address.h"

#include <QDesktopServices>
#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcUrlLauncher, "zara.links")

namespace zara {

namespace {

UrlLauncher *&urlLauncherOverride()
{
    static UrlLauncher *launcher = nullptr;
    return launcher;
}

} // namespace

UrlLauncher::~UrlLauncher() = default;

UrlLauncher &UrlLauncher::global()
{
    static UrlLauncher desktop;
    return urlLauncherOverride() ? *urlLauncherOverride() : desktop;
}

// The launcher is not owned and must outlive its use here. Null brings the desktop's launcher
// back.
void UrlLauncher::setGlobal(UrlLauncher *launcher)
{
    urlLauncherOverride() = launcher;
}

bool UrlLauncher::open(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // The host is tested as well, since "https:" alone has an accepted scheme but leads nowhere.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        qCWarning(lcUrlLauncher) << "refused to open" << loggableAddress(url);
        return false;
    }
    return launchExternally(url);
}

bool UrlLauncher::openTel(const QString &number)
{
    const bool dialable =
        !number.isEmpty() && std::all_of(number.begin(), number.end(), [](QChar c) {
            // isDigit() also accepts the digits of other scripts; the limit of 128 leaves 0 to 9.
            // "*100#" passes, "+49 30" fails on its space.
            return (c.isDigit() && c.unicode() < 128) || c == QLatin1Char('+') ||
                   c == QLatin1Char('*') || c == QLatin1Char('#');
        });
    if (!dialable) {
        // The number itself stays out of the log.
        qCWarning(lcUrlLauncher) << "refused to dial: not a plain number";
        return false;
    }
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    // Set as a path, a '#' remains part of the number; parsed from a string it would start a
    // fragment.
    url.setPath(number);
    return launchExternally(url);
}

bool UrlLauncher::launchExternally(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace zara
