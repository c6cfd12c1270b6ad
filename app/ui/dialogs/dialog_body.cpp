/*
 * Stacks a title over a scroll area inside the white frame and reports the height the whole needs
 * at a given width. The constructor's spacings and the sum in heightForWidth describe the same
 * layout, so they must be changed together.
 */
#include "ui/dialogs/dialog_body.h"

#include "ui/dialogs/dialogs_style.h"
#include "ui/sizing/keyboard_dismiss.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zara {

DialogBody::DialogBody(const QString &title, QWidget *content, QWidget *parent)
    : DialogFrame(QMargins(DialogsStyle::padding, DialogsStyle::topPadding, DialogsStyle::padding,
                           DialogsStyle::padding),
                  parent)
    , m_title(new PlainLabel(title))
    , m_scroll(new QScrollArea)
    , m_content(content)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_title->setFont(AppFonts::inter(DialogsStyle::titleSize, DialogsStyle::titleWeight));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of content, which must not be null.
    m_scroll->setWidget(content);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Must follow setWidget, which turns this fill on; otherwise the content would paint over the
    // white panel.
    content->setAutoFillBackground(false);
    // The raise moves from above the title to below it, 8 and 16 instead of 16 and 8, so
    // heightForWidth can leave it out.
    body()->addSpacing(DialogsStyle::gapAbove - DialogsStyle::raise);
    body()->addWidget(m_title);
    body()->addSpacing(DialogsStyle::gapBelow + DialogsStyle::raise);
    body()->addWidget(m_scroll, 1);
}

int DialogBody::heightForWidth(int width) const
{
    const int inner = width - 2 * DialogsStyle::padding;
    const int title = m_title->heightForWidth(inner);
    int content = m_content->hasHeightForWidth() ? m_content->heightForWidth(inner) : -1;
    // Content without a height for this width falls back to its size hint.
    if (content < 0)
        content = m_content->sizeHint().height();
    return DialogsStyle::topPadding + DialogsStyle::gapAbove + title + DialogsStyle::gapBelow +
           content + DialogsStyle::padding;
}

QSize DialogBody::sizeHint() const
{
    const int w =
        qMax(DialogsStyle::minWidth, m_content->sizeHint().width() + 2 * DialogsStyle::padding);
    return {w, heightForWidth(w)};
}

void DialogBody::mousePressEvent(QMouseEvent *event)
{
    KeyboardDismiss::dismiss(this);
    DialogFrame::mousePressEvent(event);
}

} // namespace zara
