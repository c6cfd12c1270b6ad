#include "core/screens/home/tab_placeholder.h"

namespace zara {

TabPlaceholder::TabPlaceholder(const QString &pageKey, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(pageKey);
}

} // namespace zara
