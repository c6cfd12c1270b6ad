#pragma once

#include <QRgb>
#include <QString>
#include <QWidget>

namespace zara::tasks {

// How a task's progress bar is drawn from its percent (-1 when the server sent none) and its
// status id.
struct TaskProgressLook
{
    double fraction = 0; // of the track, 0..1
    QRgb fill = 0;
    QString label;
    bool labelInFill = false; // centred in the filled part, else over the whole track

    static TaskProgressLook of(int percent, int statusId);
};

// The pill-shaped track, its fill and the percent label.
class TaskProgressBar final : public QWidget
{
public:
    TaskProgressBar(int percent, int statusId, int height, QWidget *parent = nullptr);

    const TaskProgressLook &look() const { return m_look; }
    // The rectangle that holds the label, in widget coordinates.
    QRectF labelArea() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TaskProgressLook m_look;
    int m_height;
};

} // namespace zara::tasks
