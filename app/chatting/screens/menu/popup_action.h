#pragma once

#include <QWidget>
#include <functional>

namespace zara::chatting {

// One action of a small message popup: an icon above its label, both in the action's colour,
// on a rounded tappable area.
class PopupAction final : public QWidget
{
    Q_OBJECT
public:
    PopupAction(const char *icon, const QString &label, QRgb colour, std::function<void()> onTap,
                QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_label;
    std::function<void()> m_onTap;
    bool m_hovered = false;
};

} // namespace zara::chatting
