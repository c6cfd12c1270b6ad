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
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void tick();

    double m_strokeWidth;
    QColor m_color;
    quint64 m_timer = 0;
};

} // namespace zara
