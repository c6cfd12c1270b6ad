#include "ui/text/plain_label.h"

#include <QTextDocument>

namespace zara {

PlainLabel::PlainLabel(QWidget *parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{
    setTextFormat(Qt::PlainText);
}

PlainLabel::PlainLabel(const QString &text, QWidget *parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{
    // The format first: a text set while the label reads markup is parsed at once.
    setTextFormat(Qt::PlainText);
    setText(text);
}

void OutsideText::markSanitisedHtml(QLabel *label)
{
    label->setTextFormat(Qt::RichText);
    label->setProperty(sanitisedHtmlProperty, true);
}

void OutsideText::markSanitisedHtml(QWidget *textView)
{
    textView->setProperty(sanitisedHtmlProperty, true);
}

bool OutsideText::showsSanitisedHtml(const QWidget *widget)
{
    return widget->property(sanitisedHtmlProperty).toBool();
}

QString OutsideText::toolTip(const QString &text)
{
    // A tool tip reads markup only when the text looks like it; such a text is escaped.
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

} // namespace zara
