#include "ui/dialogs/dialog_frame.h"

#include "ui/dialogs/dialogs_style.h"
#include "ui/theme/rounded_card.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zara {

DialogFrame::DialogFrame(QMargins padding, QWidget *parent)
    : QWidget(parent)
    , m_body(new QVBoxLayout(this))
{
    m_body->setContentsMargins(padding);
    m_body->setSpacing(0);
}

void DialogFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    fillRoundedCard(p, rect(), DialogsStyle::corner);
}

void DialogFrame::mousePressEvent(QMouseEvent *event)
{
    // A click on the panel itself is not a click on the barrier.
    event->accept();
}

} // namespace zara
