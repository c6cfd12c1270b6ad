#pragma once

// A URL launcher that opens nothing. Header-only: only widget tests include it.
#include "platform/widgets/url_launcher.h"

#include <QList>

namespace zara::test {

// The launcher with the desktop call replaced: what would have been opened.
class RecordingUrlLauncher final : public UrlLauncher
{
public:
    QList<QUrl> launched;

protected:
    bool launchExternally(const QUrl &url) override
    {
        launched << url;
        return true;
    }
};

} // namespace zara::test
