#pragma once

#include <QWidget>
#include <functional>

namespace zara::tasks {

// The on/off switch of a task form's overtime row (the accent colour when on).
class TaskOvertimeSwitch final : public QWidget
{
public:
    TaskOvertimeSwitch(bool on, int height, std::function<void(bool)> onToggled,
                       QWidget *parent = nullptr);

    bool isOn() const { return m_on; }
    void toggle();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_on;
    int m_height;
    std::function<void(bool)> m_onToggled;
};

} // namespace zara::tasks
