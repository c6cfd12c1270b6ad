#include "core/env/env.h"

#include "build_config.h"

namespace zara {

QString Env::stunServer()
{
    // The build setting may be written as a STUN URI ("stun:host:port"); the value here is the
    // bare host and port.
    QString value = QString::fromUtf8(build::stunServer).trimmed();
    if (value.startsWith(QLatin1String("stun:"), Qt::CaseInsensitive))
        value = value.mid(5);
    return value;
}

QString Env::appBundleId()
{
    return QString::fromUtf8(build::appBundleId);
}

QString Env::webPageUrl()
{
    return QString::fromUtf8(build::webPageUrl).trimmed();
}

} // namespace zara
