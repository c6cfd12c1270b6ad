/*
 * Joins a list of spans into one string, either as rich text or bare. For rich text a run is
 * escaped first, then wrapped in a style element if it departs from the defaults, then in an
 * anchor if its link is valid.
 */
#include "chatting/screens/text/chat_text_span.h"

#include <QColor>
#include <QStringList>

namespace zara::chatting {

namespace {

// Opaque red becomes rgba(255,0,0,1.000); an alpha of 128 is written as 0.502.
QString cssColour(QRgb argb)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(qRed(argb))
        .arg(qGreen(argb))
        .arg(qBlue(argb))
        .arg(QString::number(qAlpha(argb) / 255.0, 'f', 3));
}

} // namespace

QString ChatTextSpan::toHtml(const QList<ChatTextSpan> &spans)
{
    QString html;
    for (const ChatTextSpan &span : spans) {
        QStringList style;
        if (span.weight != 400)
            style << QStringLiteral("font-weight:%1").arg(span.weight);
        if (span.italic)
            style << QStringLiteral("font-style:italic");
        if (span.monospace)
            style << QStringLiteral("font-family:monospace");
        if (qAlpha(span.background) != 0)
            style << QStringLiteral("background-color:%1").arg(cssColour(span.background));
        if (qAlpha(span.colour) != 0)
            style << QStringLiteral("color:%1").arg(cssColour(span.colour));
        QString text = span.text.toHtmlEscaped();
        // Comes after the escaping; the other way round the break tags would be escaped too and
        // appear as text.
        text.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
        // Style and text go in through one arg call, so a %1 typed in a message is not taken for a
        // placeholder.
        QString run = style.isEmpty() ? text
                                      : QStringLiteral("<span style=\"%1\">%2</span>")
                                            .arg(style.join(QLatin1Char(';')), text);
        if (span.link.isValid())
            run = QStringLiteral("<a href=\"%1\">%2</a>")
                      .arg(QString::fromUtf8(span.link.toEncoded()).toHtmlEscaped(), run);
        html += run;
    }
    return html;
}

QString ChatTextSpan::plainText(const QList<ChatTextSpan> &spans)
{
    QString text;
    for (const ChatTextSpan &span : spans)
        text += span.text;
    return text;
}

} // namespace zara::chatting
