#pragma once

#include <QString>
#include <QUrl>

namespace zara {

// An address as logs may show it: without its query, fragment and user information (they may
// carry tokens).
inline QString loggableAddress(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

inline QString loggableAddress(const QString &url)
{
    return loggableAddress(QUrl(url));
}

} // namespace zara
