/*
 * Lays a dimmed layer over its own area, with a card in the middle that asks one question. It
 * knows nothing of what is being confirmed: the texts come in through the constructor and the
 * answer goes out as one of two signals. Neither button hides or deletes the widget, so the owner
 * has to react to both.
 */
#include "notifications/screens/read_all_dialog.h"

#include "notifications/screens/notifications_style.h"
#include "ui/text/plain_label.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zara::notifications {

ReadAllDialog::ReadAllDialog(const QString &question, const QString &no, const QString &yes,
                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ReadAllDialog"));
    auto *outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("ReadAllCard"));
    card->setFixedWidth(NotificationsStyle::dialogWidth);
    card->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the white background and the rounding on the card; a bare rule would
    // also reach its children.
    card->setStyleSheet(QStringLiteral("#ReadAllCard { background: white; border-radius: %1px; }")
                            .arg(NotificationsStyle::dialogRadius));
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(NotificationsStyle::dialogPadding, NotificationsStyle::dialogPadding,
                               NotificationsStyle::dialogPadding, NotificationsStyle::dialogBottom);
    column->setSpacing(NotificationsStyle::dialogSpacing);

    auto *badge = new PlainLabel(QStringLiteral("🔔"), card);
    badge->setObjectName(QStringLiteral("badge"));
    badge->setFixedSize(NotificationsStyle::dialogBadgeSize, NotificationsStyle::dialogBadgeSize);
    badge->setAlignment(Qt::AlignCenter);
    // The mask drops the alpha byte, so 0xFFFFC107 becomes ffc107, padded to six digits. Half the
    // side, 28 of 56, as radius makes the square a circle.
    badge->setStyleSheet(
        QStringLiteral("background: #%1; border-radius: %2px; font-size: %3px;")
            .arg(NotificationsStyle::dialogBadge & 0xFFFFFF, 6, 16, QLatin1Char('0'))
            .arg(NotificationsStyle::dialogBadgeSize / 2)
            .arg(NotificationsStyle::dialogBadgeFont));
    column->addWidget(badge, 0, Qt::AlignHCenter);

    m_question = new PlainLabel(question, card);
    m_question->setWordWrap(true);
    m_question->setAlignment(Qt::AlignCenter);
    column->addWidget(m_question);

    auto *buttons = new QHBoxLayout;
    m_no = new QPushButton(no, card);
    m_no->setObjectName(QStringLiteral("no"));
    m_yes = new QPushButton(yes, card);
    m_yes->setObjectName(QStringLiteral("yes"));
    buttons->addWidget(m_no);
    buttons->addWidget(m_yes);
    column->addLayout(buttons);

    connect(m_no, &QAbstractButton::clicked, this, &ReadAllDialog::declined);
    connect(m_yes, &QAbstractButton::clicked, this, &ReadAllDialog::accepted);
}

void ReadAllDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // fromRgba keeps the alpha of 0x8A, about 54 percent; a QColor made straight from the number
    // would be opaque black.
    painter.fillRect(rect(), QColor::fromRgba(NotificationsStyle::dialogBarrier));
}

// QWidget's own handler ignores the press, which would then travel on to the parent.
void ReadAllDialog::mousePressEvent(QMouseEvent *event)
{
    // The barrier takes the tap; the dialog stays open.
    event->accept();
}

} // namespace zara::notifications
