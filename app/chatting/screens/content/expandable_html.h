#pragma once

#include "chatting/screens/content/expandable_body.h"
#include "ui/sizing/relative_unit.h"

namespace zara {
class MyHtmlWidget;
}

namespace zara::chatting {

// A customer's HTML message body in the social bubble: the UI kit's sanitised HTML view
// (no script, style, form, iframe or event attributes; links through the URL launcher),
// collapsed to 230 logical pixels (not scaled) with an italic "Xem thêm" / "See more" when
// taller.
class ExpandableHtml final : public ExpandableBody
{
    Q_OBJECT
public:
    ExpandableHtml(const QString &content, RelativeUnit sy, RelativeUnit sx,
                   QWidget *parent = nullptr);

    MyHtmlWidget *html() const { return m_html; }

private:
    MyHtmlWidget *m_html;
};

} // namespace zara::chatting
