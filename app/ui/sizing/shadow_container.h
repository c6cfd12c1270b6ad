#pragma once

#include "ui/theme/box_shadow.h"

#include <QWidget>

namespace zara {

// The white panel at the foot of the login page: full width, top-right corner rounded with radius
// 100, other corners square, padded 0, 8, 0, 24, casting one shadow upwards (black at 25 %,
// offset 0, -8, blur 12). The widget keeps room above the panel for the shadow.
class ShadowContainer final : public QWidget
{
    Q_OBJECT
public:
    explicit ShadowContainer(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    // The panel's rectangle inside the widget (below the room kept for the shadow).
    QRect panelRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPainterPath panelShape() const;

    QWidget *m_child;
    BoxShadow m_shadow;
    int m_shadowRoom;
};

} // namespace zara
