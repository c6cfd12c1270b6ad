#pragma once

#include <QColor>
#include <QWidget>

namespace zara {

// A spinning circular progress indicator (indeterminate): an arc of the given stroke width that
// turns and grows while visible.
class CircularSpinner final : public QWidget
{
    Q_OBJECT
public:
    explicit CircularSpinner(double strokeWidth = 4.0, QColor color = QColor(),
                             QWidget *parent = nullptr);

    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_strokeWidth;
    QColor m_color;
};

} // namespace zara
