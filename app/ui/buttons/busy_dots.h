#pragma once

#include <QColor>
#include <QWidget>

namespace zara {

// The busy indicator as a widget of its own (the loader dialog); animates while visible.
class BusyDots final : public QWidget
{
    Q_OBJECT
public:
    BusyDots(double size, QColor color, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_size;
    QColor m_color;
};

} // namespace zara
