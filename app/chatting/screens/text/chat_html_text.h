#pragma once

#include <QString>

namespace zara::chatting {

// Plain texts of HTML message bodies, read by an HTML5 parser (character references decoded,
// markup dropped, nothing inserted between elements). The parser's time and memory grow faster
// than the markup on some shapes (thousands of unclosed or nested elements), and any member of
// a conversation writes it: markup longer than MaxParsedLength or with more than MaxParsedTags
// tags is read by a linear pass instead, which drops tags and comments and decodes the common
// character references. A `limit` stops the text at that many characters.
struct ChatHtmlText final
{
    static constexpr qsizetype MaxParsedLength = 32 * 1024;
    static constexpr int MaxParsedTags = 500;
    // What a row of a list, a quote or a pin may show of a message: far more than its lines.
    static constexpr qsizetype RowLength = 1000;
    static constexpr qsizetype NoLimit = -1;

    // The text inside the document's body; empty without a body or text.
    static QString htmlToPlainText(const QString &html, qsizetype limit = NoLimit);
    // The text content of the whole document (the conversation rows' last message).
    static QString documentText(const QString &html, qsizetype limit = NoLimit);
    // Whether the markup goes to the linear pass rather than the parser.
    static bool tooLargeToParse(const QString &html);
};

} // namespace zara::chatting
