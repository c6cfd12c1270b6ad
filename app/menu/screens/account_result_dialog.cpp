/*
 * Shows one outcome box whose kind picks the colour, the glyph and the object name, and whose two
 * closers share one path. The constructor keeps each callback inside its button's connection; a
 * click sends it to closeThen, which first pops the dialog's route, if that route is on top, and
 * then runs the callback. A callback that navigates thus acts after the pop.
 */
#include "menu/screens/account_result_dialog.h"

#include "menu/screens/menu_style.h"
#include "ui/navigation/navigator.h"
#include "ui/text/plain_label.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zara::menu {

AccountResultDialog::AccountResultDialog(Kind kind, const QString &message,
                                         const QString &closeLabel, std::function<void()> onClose,
                                         std::function<void()> onCorner, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_message(message)
{
    // The style sheet below selects by this name, so the name must be set first; the rule then
    // colours the box alone and not the widgets inside it.
    setObjectName(kind == Kind::success ? QStringLiteral("successDialog")
                                        : QStringLiteral("failureDialog"));
    // One colour serves the box, the cross in the corner and the fill of the close button, so
    // these three cannot drift apart.
    const QString ink =
        QColor::fromRgba(kind == Kind::success ? MenuStyle::checkGreen : MenuStyle::failureRed)
            .name();
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: %3; }")
                      .arg(objectName(), ink, cssPx(MenuStyle::dialogRadiusPx)));
    setFixedWidth(MenuStyle::dialogWidthPx);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(MenuStyle::dialogSidePx, MenuStyle::dialogTopPx,
                               MenuStyle::dialogSidePx, MenuStyle::dialogSidePx);
    column->setSpacing(MenuStyle::dialogGapPx);

    m_corner = new QPushButton(QStringLiteral("✕"), this);
    m_corner->setObjectName(QStringLiteral("corner"));
    m_corner->setFixedSize(MenuStyle::dialogCornerPx, MenuStyle::dialogCornerPx);
    m_corner->setCursor(Qt::PointingHandCursor);
    m_corner->setStyleSheet(
        QStringLiteral("background: white; color: %1; border-radius: %2; font-size: %3;")
            .arg(ink, cssPx(MenuStyle::dialogCornerRadiusPx),
                 cssPx(MenuStyle::dialogCornerGlyphPx)));
    column->addWidget(m_corner, 0, Qt::AlignRight);

    auto *picture =
        new PlainLabel(kind == Kind::success ? QStringLiteral("✔") : QStringLiteral("✖"), this);
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet(
        QStringLiteral("color: white; font-size: %1;").arg(cssPx(MenuStyle::dialogPicturePx)));
    column->addWidget(picture);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#panel { background: white; border-radius: %1; }")
                             .arg(cssPx(MenuStyle::dialogPanelRadiusPx)));
    auto *panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(
        MenuStyle::dialogPanelPaddingPx, MenuStyle::dialogPanelPaddingPx,
        MenuStyle::dialogPanelPaddingPx, MenuStyle::dialogPanelPaddingPx);
    panelColumn->setSpacing(MenuStyle::dialogPanelGapPx);
    auto *text = new PlainLabel(message, panel);
    text->setObjectName(QStringLiteral("message"));
    text->setAlignment(Qt::AlignCenter);
    // The box has a fixed width, so a long message has to wrap and take its room in height.
    text->setWordWrap(true);
    text->setStyleSheet(
        QStringLiteral("color: black; font-size: %1;").arg(cssPx(MenuStyle::dialogMessagePx)));
    panelColumn->addWidget(text);
    m_close = new QPushButton(closeLabel, panel);
    m_close->setObjectName(QStringLiteral("close"));
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setMinimumHeight(MenuStyle::dialogCloseHeightPx);
    m_close->setStyleSheet(
        QStringLiteral("background: %1; color: white; border-radius: %2; font-size: %3;")
            .arg(ink, cssPx(MenuStyle::dialogCloseRadiusPx), cssPx(MenuStyle::dialogCloseTextPx)));
    panelColumn->addWidget(m_close);
    column->addWidget(panel);

    // Both callbacks are captured by value, so they last as long as the connections that use them.
    connect(m_close, &QPushButton::clicked, this, [this, onClose] { closeThen(onClose); });
    connect(m_corner, &QPushButton::clicked, this, [this, onCorner] { closeThen(onCorner); });
}

void AccountResultDialog::closeThen(const std::function<void()> &then)
{
    // Pops only when the top route's view contains this dialog. If another page has been pushed
    // over it, a pop would close that page instead, so the routes are left alone and only the
    // callback runs. Without a navigator the callback runs too.
    if (Navigator *navigator = Navigator::of(this)) {
        if (navigator->topRoute() && navigator->topRoute()->view() &&
            navigator->topRoute()->view()->isAncestorOf(this))
            navigator->pop();
    }
    // Either callback may be empty; its button then only closes.
    if (then)
        then();
}

} // namespace zara::menu
