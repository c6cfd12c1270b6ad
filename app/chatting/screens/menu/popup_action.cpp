/*
 * Shows an icon over a label as one tappable tile. A left release inside it and a direct call of
 * tap() both end at the stored callback, and an empty callback makes the tap do nothing. Picture
 * and label let mouse events through, so the tile receives them wherever it is hit. Entering and
 * leaving set m_hovered, which decides whether paintEvent() draws the rounded fill.
 */
#include "chatting/screens/menu/popup_action.h"

#include "chatting/screens/chatting_icons.h"
#include "chatting/screens/chatting_style.h"
#include "ui/assets/picture_widget.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zara::chatting {

PopupAction::PopupAction(const char *icon, const QString &label, QRgb colour,
                         std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("PopupAction"));
    setCursor(Qt::PointingHandCursor);
    ChattingIcons::load();
    auto *column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignCenter);
    const double side = ChattingStyle::popupIcon;
    // The picture is created without a parent; adding it to the installed column makes this widget
    // its owner.
    auto *picture =
        new PictureWidget(QString::fromLatin1(icon), QSizeF(side, side), QColor::fromRgba(colour));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    auto *text = new PlainLabel(label, this);
    text->setFont(AppFonts::inter(ChattingStyle::popupLabelFont, 500));
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(colour)));
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(text);
}

void PopupAction::tap()
{
    if (m_onTap)
        m_onTap();
}

void PopupAction::mouseReleaseEvent(QMouseEvent *event)
{
    // The action runs before the base handler, which still needs this object, so an action that
    // closes the popup must delete it later, not at once.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
    QWidget::mouseReleaseEvent(event);
}

void PopupAction::paintEvent(QPaintEvent *)
{
    if (!m_hovered)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(rect(), ChattingStyle::popupRadius, ChattingStyle::popupRadius);
    painter.fillPath(path, QColor::fromRgba(ChattingStyle::rowHover));
}

void PopupAction::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    // The flag alone changes nothing on screen until a repaint is requested.
    update();
    QWidget::enterEvent(event);
}

void PopupAction::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

} // namespace zara::chatting
