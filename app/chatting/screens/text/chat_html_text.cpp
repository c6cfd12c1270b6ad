#include "chatting/screens/text/chat_html_text.h"

#include <gumbo.h>
#include <string>
#include <vector>

namespace zara::chatting {

namespace {

// Appends every text below node in document order; iterative so that deep markup cannot
// exhaust the stack. Script and style contents count as text, as a document's text content does.
void appendText(const GumboNode *root, std::string &out)
{
    std::vector<const GumboNode *> stack{root};
    while (!stack.empty()) {
        const GumboNode *node = stack.back();
        stack.pop_back();
        switch (node->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE:
            out += node->v.text.text;
            break;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: {
            const GumboVector &children = node->v.element.children;
            for (unsigned i = children.length; i > 0; --i)
                stack.push_back(static_cast<const GumboNode *>(children.data[i - 1]));
            break;
        }
        case GUMBO_NODE_DOCUMENT: {
            const GumboVector &children = node->v.document.children;
            for (unsigned i = children.length; i > 0; --i)
                stack.push_back(static_cast<const GumboNode *>(children.data[i - 1]));
            break;
        }
        default:
            break;
        }
    }
}

const GumboNode *childElement(const GumboNode *node, GumboTag tag)
{
    if (!node || node->type != GUMBO_NODE_ELEMENT)
        return nullptr;
    const GumboVector &children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(children.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == tag)
            return child;
    }
    return nullptr;
}

class Parsed final
{
public:
    explicit Parsed(const QString &html)
        : m_source(html.toStdString())
        , m_output(
              gumbo_parse_with_options(&kGumboDefaultOptions, m_source.data(), m_source.size()))
    {
    }
    ~Parsed() { gumbo_destroy_output(&kGumboDefaultOptions, m_output); }
    Parsed(const Parsed &) = delete;
    Parsed &operator=(const Parsed &) = delete;

    const GumboOutput *output() const { return m_output; }

private:
    std::string m_source;
    GumboOutput *m_output;
};

} // namespace

QString ChatHtmlText::htmlToPlainText(const QString &html)
{
    if (html.isEmpty())
        return {};
    const Parsed parsed(html);
    const GumboNode *body = childElement(parsed.output()->root, GUMBO_TAG_BODY);
    if (!body)
        return {};
    std::string text;
    appendText(body, text);
    return QString::fromStdString(text);
}

QString ChatHtmlText::documentText(const QString &html)
{
    if (html.isEmpty())
        return {};
    const Parsed parsed(html);
    std::string text;
    appendText(parsed.output()->root, text);
    return QString::fromStdString(text);
}

} // namespace zara::chatting
