#pragma once

#include "ui/text/plain_label.h"

#include <QLabel>
#include <functional>

namespace zara::tickets {

// A text of a ticket screen that does something when tapped (a released press inside it).
class TicketTapLabel final : public PlainLabel
{
public:
    explicit TicketTapLabel(std::function<void()> onTap, QWidget *parent = nullptr)
        : PlainLabel(parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

    void tap()
    {
        if (m_onTap)
            m_onTap();
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};

} // namespace zara::tickets
