#pragma once

#include <QWidget>

namespace zara {

// The bar at the top of the kit's sheets that shows they can be dragged: 45 x 5, black at 45 %,
// fully rounded, centred in its row.
class DragHandle final : public QWidget
{
    Q_OBJECT
public:
    explicit DragHandle(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zara
