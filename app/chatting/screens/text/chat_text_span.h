#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QtGlobal>

namespace zara::chatting {

// One styled run of a message body. Texts from customers and colleagues are always shown as
// written (never read as markup); a run with a link opens it when tapped.
struct ChatTextSpan
{
    QString text;
    int weight = 400;
    bool italic = false;
    bool monospace = false;
    QRgb background = 0; // none when fully transparent
    QRgb colour = 0;     // the base colour when fully transparent
    QUrl link;

    friend bool operator==(const ChatTextSpan &, const ChatTextSpan &) = default;

    // The runs as rich-text markup: every text escaped, links as anchors.
    static QString toHtml(const QList<ChatTextSpan> &spans);
    // The runs' texts joined.
    static QString plainText(const QList<ChatTextSpan> &spans);
};

} // namespace zara::chatting
