#pragma once

#include <QString>

namespace zara::chatting {

// Plain texts of HTML message bodies, read by an HTML5 parser (character references decoded,
// markup dropped, nothing inserted between elements).
struct ChatHtmlText final
{
    // The text inside the document's body; empty without a body or text.
    static QString htmlToPlainText(const QString &html);
    // The text content of the whole document (the conversation rows' last message).
    static QString documentText(const QString &html);
};

} // namespace zara::chatting
