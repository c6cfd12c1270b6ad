/*
 * Walks up from the watched widget to the nearest button and lifts it, so the later release makes
 * no click.
 */
#include "ui/motion/drag_release.h"

#include <QAbstractButton>

namespace zara {

void releaseButtonUnderDrag(QObject *watched)
{
    for (auto *widget = qobject_cast<QWidget *>(watched); widget; widget = widget->parentWidget()) {
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            button->setDown(false);
            return;
        }
    }
}

} // namespace zara
