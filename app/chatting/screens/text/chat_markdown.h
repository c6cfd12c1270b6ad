#pragma once

#include "chatting/screens/text/chat_text_span.h"

#include <QList>
#include <QString>
#include <optional>

namespace zara::chatting {

// Markdown message bodies read as CommonMark.
struct ChatMarkdown final
{
    // One run per top-level block, run together: strong text bold, emphasis italic, inline code
    // in a monospace face on grey; paragraphs, headings, lists and code blocks as plain runs of
    // their whole text. Inline markup below a paragraph is therefore not styled.
    static QList<ChatTextSpan> markdownToSpans(const QString &markdown, QRgb codeBackground);

    // The word after the first line that opens with three backquotes, if any.
    static std::optional<QString> extractFirstCodeLang(const QString &text);
};

} // namespace zara::chatting
