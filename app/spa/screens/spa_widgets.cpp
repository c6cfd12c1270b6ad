/*
 * Builds the shared pieces of the spa screens: labels, filled buttons, the page scaffold with its
 * app bar, and a two-button confirmation dialog. The page scaffold puts the app bar above a scroll
 * area and hands back the inner column, which the screen then fills. The dialog is assembled from
 * the same label and button helpers and reports the choice through callbacks. Sizes mostly pass
 * through the caller's relative units, while a few paddings are plain logical pixels.
 */
#include "spa/screens/spa_widgets.h"

#include "shared_screens/appbar_custom1.h"
#include "spa/screens/spa_style.h"
#include "spa/screens/spa_texts.h"
#include "ui/navigation/navigator.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zara::spa {

QLabel *spaLabel(const QString &text, double size, QRgb colour, int weight, QWidget *parent)
{
    auto *label = new PlainLabel(text, parent);
    label->setFont(AppFonts::inter(size, weight));
    QPalette palette = label->palette();
    // fromRgba keeps the alpha byte of the colour; building a QColor straight from a QRgb would
    // ignore it.
    palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    label->setPalette(palette);
    return label;
}

QPushButton *spaFilledButton(const QString &text, QRgb fill, const RelativeUnit &sy,
                             QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFont(AppFonts::inter(sy(SpaStyle::textFont), 600));
    button->setMinimumHeight(px(sy(SpaStyle::buttonHeight)));
    button->setCursor(Qt::PointingHandCursor);
    // Each arg fills the lowest placeholder left, so the calls must stay in the order %1 to %4.
    // name() writes #rrggbb without alpha: 0xFFFF0000 becomes #ff0000.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                         " border-radius: %2px; padding: 0 %3px; }"
                                         "QPushButton:disabled { background: %4; }")
                              .arg(QColor::fromRgba(fill).name())
                              .arg(px(sy(SpaStyle::buttonRadius)))
                              .arg(SpaStyle::buttonPaddingX)
                              .arg(QColor::fromRgba(SpaStyle::disabledFill).name()));
    return button;
}

// The bar is returned without a parent; the caller has to place it in a layout or otherwise own
// it.
QWidget *spaAppbar(QWidget *page, const QString &title)
{
    // The back action holds the page weakly, so it does nothing once the page is destroyed or when
    // no navigator is found for it.
    QPointer<QWidget> self(page);
    return new AppbarCustom1(title, SpaStyle::black, SpaStyle::white, [self] {
        if (self)
            if (Navigator *navigator = Navigator::of(self))
                navigator->pop();
    });
}

// page must not have a layout yet, since one is installed on it here. The returned column belongs
// to the scrolled content, so widgets added to it scroll while the app bar stays in place.
QVBoxLayout *spaPageColumn(QWidget *page, const QString &title, const RelativeUnit &sy,
                           const RelativeUnit &sx)
{
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(SpaStyle::background));
    page->setPalette(palette);
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(spaAppbar(page, title));
    auto *scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("spaPageScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(px(sx(SpaStyle::side)), px(sy(SpaStyle::pagePaddingY)),
                               px(sx(SpaStyle::side)), px(sy(SpaStyle::pagePaddingY)));
    column->setSpacing(px(sy(SpaStyle::pageGap)));
    // The content gets its layout before it is handed over, as QScrollArea requires for a widget
    // to show properly.
    scroll->setWidget(content);
    // The stretch of 1 gives the scroll area the height left below the app bar.
    outer->addWidget(scroll, 1);
    return column;
}

SpaConfirmDialog::SpaConfirmDialog(const QString &title, const QString &text, bool vietnamese,
                                   const RelativeUnit &sy, std::function<void()> onCancel,
                                   std::function<void()> onConfirm, QWidget *parent)
    : DialogFrame(QMargins(SpaStyle::confirmPadding, SpaStyle::confirmPadding,
                           SpaStyle::confirmPadding, SpaStyle::confirmBottom),
                  parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *heading = spaLabel(title, sy(SpaStyle::titleFont), SpaStyle::black, 700, this);
    heading->setAlignment(Qt::AlignCenter);
    body()->addWidget(heading);
    m_text = spaLabel(text, sy(SpaStyle::textFont), SpaStyle::black, 400, this);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    body()->addWidget(m_text);
    auto *row = new QHBoxLayout;
    m_cancel = spaFilledButton(spaText(SpaText::cancel, vietnamese), SpaStyle::red, sy, this);
    m_confirm = spaFilledButton(spaText(SpaText::confirm, vietnamese), SpaStyle::green, sy, this);
    row->addWidget(m_cancel);
    row->addWidget(m_confirm);
    body()->addLayout(row);
    // The handlers run only the callback, so taking the dialog away is left to the caller. An
    // empty callback is allowed; without the check, calling it would throw std::bad_function_call.
    connect(m_cancel, &QPushButton::clicked, this, [onCancel] {
        if (onCancel)
            onCancel();
    });
    connect(m_confirm, &QPushButton::clicked, this, [onConfirm] {
        if (onConfirm)
            onConfirm();
    });
}

} // namespace zara::spa
