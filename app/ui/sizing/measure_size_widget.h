#pragma once

#include <QSize>
#include <QWidget>
#include <functional>
#include <optional>

namespace zara {

// Wraps a child and reports its laid-out size: after the frame in which the size first differs
// from the last reported one, onChange receives it. A size that changes again before the report
// runs schedules a further report; each report carries the size that scheduled it.
class MeasureSizeWidget final : public QWidget
{
    Q_OBJECT
public:
    MeasureSizeWidget(std::function<void(QSize)> onChange, QWidget *child,
                      QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    void setOnChange(std::function<void(QSize)> onChange) { m_onChange = std::move(onChange); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void measure(QSize size);

    std::function<void(QSize)> m_onChange;
    QWidget *m_child;
    std::optional<QSize> m_lastReported;
};

} // namespace zara
