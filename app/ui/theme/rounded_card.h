#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QLineEdit;
class QPainter;

namespace zara {

// The kit's shared painters for rounded surfaces.

// Fills `box` as a rounded card (antialiased) and returns its outline for a border drawn on top:
// the white card of dialogs, loaders and toasts, and the filled frame of the fields.
QPainterPath fillRoundedCard(QPainter &painter, const QRectF &box, double radius,
                             const QColor &fill = Qt::white);

// Makes `edit` the plain text line inside a painted field frame: no frame of its own, Inter at
// `fontSize`, black text, a 40 % black hint and a transparent base.
void setUpFramelessEdit(QLineEdit *edit, double fontSize, const QString &hint);

} // namespace zara
