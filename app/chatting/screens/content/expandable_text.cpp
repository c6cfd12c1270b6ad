/*
 * Fills the folding body of ExpandableBody with selectable styled text and limits its width.
 */
#include "chatting/screens/content/expandable_text.h"

#include "chatting/screens/chatting_style.h"
#include "chatting/screens/content/chat_selectable_text.h"
#include "ui/theme/app_fonts.h"

namespace zara::chatting {

ExpandableText::ExpandableText(const QList<ChatTextSpan> &spans, int collapsedHeight,
                               RelativeUnit sy, QWidget *parent)
    : ExpandableBody(collapsedHeight, parent)
{
    setObjectName(QStringLiteral("ExpandableText"));
    const QFont font = AppFonts::inter(sy(ChattingStyle::bodyFont));
    m_text =
        new ChatSelectableText(spans, font, ChattingStyle::text, ChattingStyle::bodyLineHeight);
    setBody(m_text, font, ChattingStyle::mutedText, px(sy(ChattingStyle::labelTopGap)));
    // Taps on the text are passed on to the body's own tap handling.
    connect(m_text, &ChatSelectableText::tapped, this, &ExpandableBody::tap);
}

int ExpandableText::bodyWidthFor(int width) const
{
    const QWidget *top = window();
    // Without an outer window there is nothing to take a share of.
    if (top == this)
        return width;
    // With 72 %, a window of 1000 turns an offered 900 into 720 but leaves 500 alone.
    return qMax(1, qMin(width, int(top->width() * ChattingStyle::textMaxWidthShare)));
}

} // namespace zara::chatting
