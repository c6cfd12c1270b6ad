/*
 * Puts an HTML view into the collapsing frame, which does the measuring, folding and tap handling;
 * only the content, the label's look and the collapsed height are chosen here.
 */
#include "chatting/screens/content/expandable_html.h"

#include "chatting/screens/chatting_style.h"
#include "ui/html/my_html_widget.h"
#include "ui/theme/app_fonts.h"

namespace zara::chatting {

ExpandableHtml::ExpandableHtml(const QString &content, RelativeUnit sy, RelativeUnit sx,
                               QWidget *parent)
    : ExpandableBody(ChattingStyle::htmlCollapsedHeight, parent)
{
    setObjectName(QStringLiteral("ExpandableHtml"));
    // Created without a parent, since setBody hands it to the clip.
    m_html = new MyHtmlWidget(content, sy, sx);
    setBody(m_html, AppFonts::inter(sy(ChattingStyle::bodyFont), 400, true),
            ChattingStyle::mutedText, px(sy(ChattingStyle::labelTopGap)));
}

} // namespace zara::chatting
