#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace zara::dashboard {

// Shows its child over a background that pulses from red to transparent and back (600 ms each
// way) while its flag is set, with rounded corners; without the flag only the child is seen.
class BlinkingContainer final : public QWidget
{
    Q_OBJECT

public:
    BlinkingContainer(bool blink, QWidget *child, QWidget *parent = nullptr);

    void setBlink(bool blink);
    bool isBlinking() const;
    QColor background() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_blink;
    QColor m_colour = Qt::transparent;
    QVariantAnimation *m_animation;
};

} // namespace zara::dashboard
