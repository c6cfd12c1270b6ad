/*
 * Parses a message into a cmark tree and flattens each direct child of the document into one span,
 * in document order. wholeText walks the tree below a child to gather its text, and convertNode
 * wraps that text. The language lookup is separate: it searches the raw text with a regular
 * expression and builds no tree.
 */
#include "chatting/screens/text/chat_markdown.h"

#include <QRegularExpression>
#include <cmark.h>
#include <string>

namespace zara::chatting {

namespace {

// All text below node (markup dropped), soft and hard line breaks as line feeds.
std::string wholeText(cmark_node *node)
{
    std::string text;
    cmark_iter *iter = cmark_iter_new(node);
    cmark_event_type event;
    while ((event = cmark_iter_next(iter)) != CMARK_EVENT_DONE) {
        // The iterator reports containers on entering and on leaving; counting entries alone takes
        // each literal once.
        if (event != CMARK_EVENT_ENTER)
            continue;
        cmark_node *current = cmark_iter_get_node(iter);
        switch (cmark_node_get_type(current)) {
        case CMARK_NODE_TEXT:
        case CMARK_NODE_CODE:
        case CMARK_NODE_HTML_INLINE:
            if (const char *literal = cmark_node_get_literal(current))
                text += literal;
            break;
        case CMARK_NODE_CODE_BLOCK:
        case CMARK_NODE_HTML_BLOCK:
            // A block's literal ends with its line feed; the runs are joined without one.
            if (const char *literal = cmark_node_get_literal(current)) {
                // A block with the lines a and b has a literal of "a\nb\n" and adds "a\nb": the
                // last line feed goes, inner ones stay.
                std::string block(literal);
                if (!block.empty() && block.back() == '\n')
                    block.pop_back();
                text += block;
            }
            break;
        case CMARK_NODE_SOFTBREAK:
        case CMARK_NODE_LINEBREAK:
            text += '\n';
            break;
        default:
            break;
        }
    }
    cmark_iter_free(iter);
    return text;
}

ChatTextSpan convertNode(cmark_node *node, QRgb codeBackground)
{
    ChatTextSpan span;
    span.text = QString::fromStdString(wholeText(node));
    switch (cmark_node_get_type(node)) {
    case CMARK_NODE_STRONG:
        span.weight = 700;
        break;
    case CMARK_NODE_EMPH:
        span.italic = true;
        break;
    case CMARK_NODE_CODE:
        span.monospace = true;
        span.background = codeBackground;
        break;
    default:
        break;
    }
    return span;
}

} // namespace

QList<ChatTextSpan> ChatMarkdown::markdownToSpans(const QString &markdown, QRgb codeBackground)
{
    QList<ChatTextSpan> spans;
    const std::string source = markdown.toStdString();
    // The length is that of the UTF-8 copy in bytes, not of the QString, so text with accents is
    // read to its end.
    cmark_node *document = cmark_parse_document(source.data(), source.size(), CMARK_OPT_DEFAULT);
    if (!document)
        return spans;
    for (cmark_node *child = cmark_node_first_child(document); child;
         child = cmark_node_next(child))
        spans.append(convertNode(child, codeBackground));
    // Frees the whole tree; the spans hold their own copies of the text and outlive it.
    cmark_node_free(document);
    return spans;
}

std::optional<QString> ChatMarkdown::extractFirstCodeLang(const QString &text)
{
    // Multiline mode lets the anchor match at every line start. Three backquotes followed by cpp
    // give "cpp"; a fence with no word directly after it does not match, and the search goes on to
    // later lines.
    static const QRegularExpression fence(QStringLiteral("^```(\\w+)"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = fence.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

} // namespace zara::chatting
