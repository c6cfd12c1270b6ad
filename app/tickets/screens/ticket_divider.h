#pragma once

#include <QColor>
#include <QFrame>

namespace zara::tickets {

// The thin line between the blocks of a ticket card or step: black at 8 % opacity.
class TicketDivider final : public QFrame
{
public:
    explicit TicketDivider(QWidget *parent, int height = 1);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
};

} // namespace zara::tickets
