#pragma once

#include <QColor>
#include <QSize>
#include <QString>

class QWidget;

namespace zara::calling {

// The home app bar's switchboard badge of either path (calling screens): the account's alias
// with the status line above its right end, in fixed sizes.
QSize sipAppBarBadgeSize(const QString &alias, const QString &status);
void paintSipAppBarBadge(QWidget &badge, const QString &alias, const QString &status,
                         QColor statusColor);

} // namespace zara::calling
