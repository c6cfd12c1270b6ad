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

// The parser without its error list: each recorded error copies the stack of open elements,
// which makes broken markup cost memory by the square of its length.
GumboOptions parseOptions()
{
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    return options;
}

class Parsed final
{
public:
    explicit Parsed(const QString &html)
        : m_options(parseOptions())
        , m_source(html.toStdString())
        , m_output(gumbo_parse_with_options(&m_options, m_source.data(), m_source.size()))
    {
    }
    ~Parsed() { gumbo_destroy_output(&m_options, m_output); }
    Parsed(const Parsed &) = delete;
    Parsed &operator=(const Parsed &) = delete;

    const GumboOutput *output() const { return m_output; }

private:
    GumboOptions m_options;
    std::string m_source;
    GumboOutput *m_output;
};

QString limited(QString text, qsizetype limit)
{
    if (limit >= 0 && text.size() > limit)
        text.truncate(limit);
    return text;
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Whether a '<' at `at` opens markup (a tag, an end tag, a comment or a declaration) as the
// parser would read it, rather than standing as text.
bool opensMarkup(const QString &html, qsizetype at)
{
    if (at + 1 >= html.size())
        return false;
    const QChar next = html[at + 1];
    return isAsciiLetter(next) || next == QLatin1Char('/') || next == QLatin1Char('!') ||
           next == QLatin1Char('?');
}

// The character a reference at `at` (an '&') stands for, and how long the reference is; none
// for a name this pass does not know, which then stays as written.
bool decodeReference(const QString &html, qsizetype at, QString &out, qsizetype &length)
{
    // References are short: the ';' is looked for in the next few characters only, so that a
    // text of many '&' stays one pass.
    const qsizetype found = QStringView(html).mid(at + 1, 10).indexOf(QLatin1Char(';'));
    if (found < 0)
        return false;
    const qsizetype end = at + 1 + found;
    const QStringView name = QStringView(html).mid(at + 1, end - at - 1);
    length = end - at + 1;
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const bool hex =
            name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'));
        const uint code = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
        if (!ok)
            return false;
        const bool valid = code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        const char32_t shown = valid ? char32_t(code) : char32_t(0xFFFD);
        out += QString::fromUcs4(&shown, 1);
        return true;
    }
    static const std::pair<const char *, char16_t> known[] = {
        {"amp", u'&'},  {"lt", u'<'},    {"gt", u'>'},
        {"quot", u'"'}, {"apos", u'\''}, {"nbsp", u'\u00A0'},
    };
    for (const auto &[word, c] : known) {
        if (name == QLatin1String(word)) {
            out += QChar(c);
            return true;
        }
    }
    return false;
}

// Where the markup opened at `at` ends: the '>' closing a tag, outside its quoted attribute
// values; the end of a comment; -1 when the markup runs to the end of the text.
qsizetype markupEnd(const QString &html, qsizetype at)
{
    if (QStringView(html).mid(at, 4) == QLatin1String("<!--")) {
        const qsizetype end = html.indexOf(QLatin1String("-->"), at + 4);
        return end < 0 ? -1 : end + 2;
    }
    const QChar kind = html[at + 1];
    if (kind == QLatin1Char('!') || kind == QLatin1Char('?'))
        return html.indexOf(QLatin1Char('>'), at + 2);
    bool afterEquals = false;
    for (qsizetype i = at + 2; i < html.size(); ++i) {
        const QChar c = html[i];
        if (c == QLatin1Char('>'))
            return i;
        if (afterEquals && (c == QLatin1Char('"') || c == QLatin1Char('\''))) {
            i = html.indexOf(c, i + 1);
            if (i < 0)
                return -1;
            afterEquals = false;
        } else if (c == QLatin1Char('=')) {
            afterEquals = true;
        } else if (!c.isSpace()) {
            afterEquals = false;
        }
    }
    return -1;
}

// One pass over the markup: text kept, tags and comments dropped, common references decoded;
// stops once the text holds `limit` characters. A tag left open at the end is dropped, as the
// parser drops it.
QString strippedText(const QString &html, qsizetype limit)
{
    QString out;
    out.reserve(limit >= 0 ? std::min(limit, html.size()) : html.size());
    qsizetype at = 0;
    while (at < html.size() && (limit < 0 || out.size() < limit)) {
        const QChar c = html[at];
        if (c == QLatin1Char('<') && opensMarkup(html, at)) {
            const qsizetype end = markupEnd(html, at);
            if (end < 0)
                break;
            at = end + 1;
            continue;
        }
        if (c == QLatin1Char('&')) {
            qsizetype length = 0;
            if (decodeReference(html, at, out, length)) {
                at += length;
                continue;
            }
        }
        out += c.isNull() ? QChar(0xFFFD) : c;
        ++at;
    }
    return limited(out, limit);
}

} // namespace

bool ChatHtmlText::tooLargeToParse(const QString &html)
{
    if (html.size() > MaxParsedLength)
        return true;
    int tags = 0;
    for (qsizetype at = html.indexOf(QLatin1Char('<')); at >= 0;
         at = html.indexOf(QLatin1Char('<'), at + 1)) {
        if (opensMarkup(html, at) && ++tags > MaxParsedTags)
            return true;
    }
    return false;
}

QString ChatHtmlText::htmlToPlainText(const QString &html, qsizetype limit)
{
    if (html.isEmpty())
        return {};
    if (tooLargeToParse(html))
        return strippedText(html, limit);
    const Parsed parsed(html);
    const GumboNode *body = childElement(parsed.output()->root, GUMBO_TAG_BODY);
    if (!body)
        return {};
    std::string text;
    appendText(body, text);
    return limited(QString::fromStdString(text), limit);
}

QString ChatHtmlText::documentText(const QString &html, qsizetype limit)
{
    if (html.isEmpty())
        return {};
    if (tooLargeToParse(html))
        return strippedText(html, limit);
    const Parsed parsed(html);
    std::string text;
    appendText(parsed.output()->root, text);
    return limited(QString::fromStdString(text), limit);
}

} // namespace zara::chatting
