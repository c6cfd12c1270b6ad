#pragma once

#include "chatting/screens/content/expandable_body.h"
#include "chatting/screens/text/chat_text_span.h"
#include "ui/sizing/relative_unit.h"

namespace zara::chatting {

class ChatSelectableText;

// An internal message body of styled runs (links and mentions arrive styled from the caller):
// selectable text, at most 72 % of the window wide, collapsed to the given height (logical
// pixels) with "Xem thêm" / "See more" when taller.
class ExpandableText final : public ExpandableBody
{
    Q_OBJECT
public:
    ExpandableText(const QList<ChatTextSpan> &spans, int collapsedHeight, RelativeUnit sy,
                   QWidget *parent = nullptr);

    ChatSelectableText *text() const { return m_text; }

protected:
    int bodyWidthFor(int width) const override;

private:
    ChatSelectableText *m_text;
};

} // namespace zara::chatting
