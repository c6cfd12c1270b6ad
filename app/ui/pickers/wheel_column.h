#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

namespace zara {

// One wheel of the date picker: a column of values that scrolls under the finger or the mouse
// wheel and snaps to the nearest value when released; the value in the middle band is chosen.
class WheelColumn final : public QWidget
{
public:
    WheelColumn(double rowHeight, double fontSize, QWidget *parent = nullptr);

    void setValues(const QStringList &values);
    const QStringList &values() const { return m_values; }
    int index() const { return m_index; }
    // Moves to a value without reporting it.
    void setIndex(int index);
    // Called with the new index whenever the user settles on another value.
    void setOnChanged(std::function<void(int)> onChanged) { m_onChanged = std::move(onChanged); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void settle(int index);

    double m_rowHeight;
    double m_fontSize;
    QStringList m_values;
    int m_index = 0;
    double m_drag = 0.0; // pixels dragged since the press (positive downwards)
    double m_pressY = 0.0;
    bool m_dragging = false;
    std::function<void(int)> m_onChanged;
};

} // namespace zara
