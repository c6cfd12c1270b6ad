#pragma once

#include <QObject>

class QWidget;

namespace zara {

// Repaints a widget every animation frame of the kit's clock while the ticker is active and the
// widget is shown: the life of the busy animations (dots, spinner, busy buttons). A child of the
// widget; it follows the widget's show and hide events by itself.
class FrameTicker final : public QObject
{
    Q_OBJECT
public:
    explicit FrameTicker(QWidget *widget, bool active = true);
    ~FrameTicker() override;

    void setActive(bool active);
    bool isActive() const { return m_active; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tick();
    void stop();

    QWidget *m_widget;
    bool m_active;
    quint64 m_timer = 0;
};

} // namespace zara
