#pragma once

#include "ui/text/plain_label.h"

#include <QMouseEvent>
#include <functional>

namespace zara {

// A plain-text label that runs onTap when a press on it is released inside it. It takes the
// press, so the tap does not reach a card or row below.
class TapLabel final : public PlainLabel
{
public:
    TapLabel(const QString &text, std::function<void()> onTap, QWidget *parent = nullptr)
        : PlainLabel(text, parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace zara
