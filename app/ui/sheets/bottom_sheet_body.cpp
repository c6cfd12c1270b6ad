/*
 * Lays out a sheet panel as a column of close icon, title and scrolling content, and paints the
 * white shape behind it. The size hint counts the content at its full height, so the content needs
 * to scroll only when the panel is given less room than it asks for. The content must not be null;
 * the scroll area takes ownership of it.
 */
#include "ui/sheets/bottom_sheet_body.h"

#include "ui/assets/kit_assets.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/navigation/navigator.h"
#include "ui/sheets/sheets_style.h"
#include "ui/sizing/keyboard_dismiss.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zara {

BottomSheetBody::BottomSheetBody(const QString &title, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_title(new PlainLabel(title))
    , m_scroll(new QScrollArea)
    , m_content(content)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The identity function stands where a unit scale is expected, so the sizes below are used
    // unscaled.
    m_close = new MyIconButton(
        [](double v) { return v; },
        {.icon = QString::fromLatin1(KitIcons::close),
         .color = AppColors::of(AppColors::black),
         .onTap =
             [this] {
                 // Looked up at the tap, not at construction, when this widget may not yet sit
                 // under a navigator. Without one the tap does nothing.
                 if (Navigator *navigator = Navigator::of(this))
                     navigator->pop();
             },
         .padding = QMarginsF(SheetsStyle::bodyClosePadding, SheetsStyle::bodyClosePadding,
                              SheetsStyle::bodyClosePadding, SheetsStyle::bodyClosePadding),
         .size = SheetsStyle::bodyCloseIcon,
         .plain = true});
    m_title->setFont(AppFonts::inter(SheetsStyle::bodyTitleSize, 600));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(content);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, which switches the content's background filling on; otherwise
    // it would cover the painted panel.
    content->setAutoFillBackground(false);

    auto *column = new QVBoxLayout(this);
    // The right margin is narrower by the nudge so that the close icon sits nearer the edge. The
    // inner layout adds the nudge back, which leaves title and content with equal sides.
    column->setContentsMargins(SheetsStyle::bodySide, SheetsStyle::bodyTop,
                               SheetsStyle::bodySide - SheetsStyle::bodyCloseNudge, 0);
    column->setSpacing(0);
    column->addWidget(m_close, 0, Qt::AlignRight);
    auto *titleRow = new QVBoxLayout;
    titleRow->setContentsMargins(0, 0, SheetsStyle::bodyCloseNudge, 0);
    titleRow->addWidget(m_title);
    titleRow->addSpacing(SheetsStyle::bodyGap);
    titleRow->addWidget(m_scroll, 1);
    column->addLayout(titleRow, 1);
}

QSize BottomSheetBody::sizeHint() const
{
    const int w = std::max(320, m_content->sizeHint().width() + 2 * SheetsStyle::bodySide);
    const int inner = w - 2 * SheetsStyle::bodySide;
    // Content with wrapped text needs its height measured at the inner width. A value of -1 means
    // there is no such height, and the plain size hint is used instead.
    int content = m_content->hasHeightForWidth() ? m_content->heightForWidth(inner) : -1;
    if (content < 0)
        content = m_content->sizeHint().height();
    const int h = SheetsStyle::bodyTop + m_close->sizeHint().height() +
                  m_title->heightForWidth(inner) + SheetsStyle::bodyGap + content;
    return {w, h};
}

void BottomSheetBody::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::of(AppColors::white));
    const double r = SheetsStyle::bodyCorner;
    QPainterPath path;
    // The shape reaches one radius below the widget, where it is clipped, so only the top corners
    // look round. With a radius of 30 on a panel 400 high, the lower curves lie between 400 and
    // 430.
    path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, r), r, r);
    p.drawPath(path);
}

void BottomSheetBody::mousePressEvent(QMouseEvent *event)
{
    KeyboardDismiss::dismiss(this);
    event->ignore(); // the sheet may still be dragged from here
}

} // namespace zara
