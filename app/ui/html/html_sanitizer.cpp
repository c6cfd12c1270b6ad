/*
 * Rebuilds HTML from listed elements and attributes only and cuts it into blocks of markup and
 * pictures. split() runs an HtmlSplitter, which walks the text from start to end, has
 * htmlReadTag() parse each tag, and writes kept tags anew from their parsed parts instead of
 * copying the source. The splitter's stack of open elements ties the blocks together: at a picture
 * they are closed, the markup so far becomes a block, and they are opened again for the text that
 * follows. sanitize() joins the blocks back into one string.
 */
#include "ui/html/html_sanitizer.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace zara {

namespace {

// Names are lower case, as htmlReadTag() delivers them. The img element is absent because handle()
// turns it into a block of its own before asking this list.
const QSet<QString> &htmlAllowedElements()
{
    static const QSet<QString> set = {
        "a",    "abbr",   "b",      "big", "blockquote", "br",    "caption", "center", "cite",
        "code", "dd",     "del",    "dfn", "div",        "dl",    "dt",      "em",     "font",
        "h1",   "h2",     "h3",     "h4",  "h5",         "h6",    "hr",      "i",      "ins",
        "kbd",  "li",     "ol",     "p",   "pre",        "q",     "s",       "samp",   "small",
        "span", "strike", "strong", "sub", "sup",        "table", "tbody",   "td",     "tfoot",
        "th",   "thead",  "tr",     "tt",  "u",          "ul",    "var"};
    return set;
}

// Elements dropped together with everything inside them.
const QSet<QString> &htmlDroppedWithContent()
{
    static const QSet<QString> set = {
        "script", "style",    "iframe",   "frameset", "object",  "applet",   "form", "button",
        "select", "textarea", "noscript", "template", "svg",     "math",     "head", "title",
        "audio",  "video",    "canvas",   "option",   "noembed", "noframes", "xmp",  "plaintext"};
    return set;
}

// These elements have no closing tag, so handle() must not put them on the stack of open elements.
// Being listed here does not allow an element; only br and hr are in both lists.
bool htmlIsVoid(const QString &name)
{
    static const QSet<QString> set = {"br",     "hr",    "img",   "input", "link", "meta",
                                      "base",   "embed", "frame", "col",   "area", "param",
                                      "source", "track", "wbr",   "keygen"};
    return set.contains(name);
}

struct HtmlAttribute
{
    QString name;
    QString value; // entities decoded
    // False for an attribute without an equals sign, which is then written back as a bare name.
    bool hasValue = false;
};

struct HtmlTag
{
    QString name;
    bool closing = false;
    bool selfClosing = false;
    std::vector<HtmlAttribute> attributes;
};

// Decodes in a single pass, so decoded characters are not read again: "&amp;lt;" becomes "&lt;",
// not "<". At most 11 characters after the ampersand count as the entity, and the closing
// semicolon is optional.
QString htmlDecodeEntities(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            out += text[i];
            continue;
        }
        qsizetype end = i + 1;
        while (end < text.size() && end - i < 12 &&
               (text[end].isLetterOrNumber() || text[end] == QLatin1Char('#')))
            ++end;
        const QString entity = text.mid(i + 1, end - i - 1);
        const bool semicolon = end < text.size() && text[end] == QLatin1Char(';');
        QString decoded;
        if (entity.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            // For "&#x3A;" the entity is "#x3A"; the part after the x is read as hexadecimal and
            // gives 58, a colon. "&#58;" takes the decimal branch to the same character.
            const uint code = entity.size() > 1 && (entity[1] == QLatin1Char('x') ||
                                                    entity[1] == QLatin1Char('X'))
                                  ? entity.mid(2).toUInt(&ok, 16)
                                  : entity.mid(1).toUInt(&ok, 10);
            // Zero, an unreadable number or one beyond the last Unicode code point leaves the
            // result empty, and the text then stays as written.
            if (ok && code > 0 && code <= 0x10FFFF) {
                const char32_t c = char32_t(code);
                decoded = QString::fromUcs4(&c, 1);
            }
        } else {
            static const QHash<QString, QString> named = {
                {"amp", "&"},   {"lt", "<"},       {"gt", ">"},
                {"quot", "\""}, {"apos", "'"},     {"colon", ":"},
                {"tab", "\t"},  {"newline", "\n"}, {"nbsp", QString(QChar(0xA0))},
                {"sol", "/"},   {"lpar", "("},     {"rpar", ")"}};
            decoded = named.value(entity.toLower());
        }
        if (decoded.isEmpty()) {
            // Only the ampersand is copied here; the loop takes the characters after it as
            // ordinary text.
            out += text[i];
            continue;
        }
        out += decoded;
        // The loop's own increment follows. In "&lt;b" the index moves to the semicolon at 3 and
        // goes on at b; in "&lt b" it moves to the t at 2 and goes on at the space.
        i = semicolon ? end : end - 1;
    }
    return out;
}

QString htmlEscapeAttribute(const QString &value)
{
    QString out = value;
    // The ampersand has to go first; otherwise the ones added by the later replacements would be
    // escaped again and a quote would end up as "&amp;quot;".
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    out.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return out;
}

// Compares a lower-case copy without white space and control characters, so "Color: URL (x)" is
// tested as "color:url(x)" and rejected. One match rejects the whole style; nothing is cut out of
// it. The backslash is banned because CSS escapes can spell a letter by its number.
bool htmlStyleIsSafe(const QString &style)
{
    QString compact;
    for (QChar c : style.toLower())
        if (!c.isSpace() && c.unicode() >= 0x20)
            compact += c;
    static const char *const banned[] = {
        "url(", "expression", "@import", "javascript:", "\\", "behavior", "-moz-binding", "image("};
    for (const char *b : banned)
        if (compact.contains(QLatin1String(b)))
            return false;
    return true;
}

// An attribute's address (entities already decoded) as a browser reads it: control characters
// gone, no white space around it.
QString htmlCleanAddress(const QString &value)
{
    QString out;
    for (QChar c : value)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            out += c;
    return out.trimmed();
}

// The attributes an element keeps, their values checked.
std::vector<HtmlAttribute> htmlAllowedAttributes(const HtmlTag &tag)
{
    static const QSet<QString> global = {"title", "align", "dir", "lang", "style"};
    static const QHash<QString, QSet<QString>> perElement = {
        {"a", {"href"}},
        {"img", {"src", "alt", "width", "height"}},
        {"td", {"colspan", "rowspan", "valign", "width", "bgcolor"}},
        {"th", {"colspan", "rowspan", "valign", "width", "bgcolor"}},
        {"table", {"border", "cellpadding", "cellspacing", "width", "bgcolor"}},
        {"tr", {"valign", "bgcolor"}},
        {"font", {"color", "size", "face"}},
        {"ol", {"start", "type"}},
        {"ul", {"type"}},
        {"li", {"value", "type"}},
    };
    std::vector<HtmlAttribute> kept;
    for (const HtmlAttribute &a : tag.attributes) {
        if (a.name.startsWith(QLatin1String("on")))
            continue; // event handlers
        // An element without an entry gets an empty set from value(), so it keeps only the global
        // attributes.
        if (!global.contains(a.name) && !perElement.value(tag.name).contains(a.name))
            continue;
        if (a.name == QLatin1String("style") && !htmlStyleIsSafe(a.value))
            continue;
        if (a.name == QLatin1String("href") || a.name == QLatin1String("src")) {
            // The address is written as it was checked: what a browser would strip from it
            // (tabs, line breaks, control characters) never reaches the view.
            const QStringList schemes = a.name == QLatin1String("href")
                                            ? QStringList{"http", "https", "mailto", "tel"}
                                            : QStringList{"http", "https"};
            const QString address = htmlCleanAddress(a.value);
            const qsizetype colon = address.indexOf(QLatin1Char(':'));
            // An address needs a scheme from the list: a relative one such as "/a.png" has no
            // colon and is dropped, as is one that begins with a colon. The scheme is taken after
            // cleaning, so a tab inside it does not split the word.
            if (colon <= 0 || !schemes.contains(address.left(colon).toLower()))
                continue;
            kept.push_back({a.name, address, true});
            continue;
        }
        kept.push_back(a);
    }
    return kept;
}

QString htmlOpenTag(const QString &name, const std::vector<HtmlAttribute> &attributes)
{
    QString out = QLatin1Char('<') + name;
    for (const HtmlAttribute &a : attributes) {
        out += QLatin1Char(' ') + a.name;
        // Values are written in double quotes, whichever quotes the source had, so the double
        // quote is the one that htmlEscapeAttribute() has to replace.
        if (a.hasValue)
            out += QStringLiteral("=\"") + htmlEscapeAttribute(a.value) + QLatin1Char('"');
    }
    return out + QLatin1Char('>');
}

bool htmlNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') ||
           c == QLatin1Char(':');
}

// Reads a tag starting at html[i] == '<'; answers the index after it, or -1 when it is none.
qsizetype htmlReadTag(const QString &html, qsizetype i, HtmlTag &tag)
{
    qsizetype p = i + 1;
    if (p < html.size() && html[p] == QLatin1Char('/')) {
        tag.closing = true;
        ++p;
    }
    // A "<" before anything but a letter, as in "a < b" or "<3", is plain text; the caller then
    // discards the half-filled tag.
    if (p >= html.size() || !html[p].isLetter())
        return -1;
    const qsizetype nameStart = p;
    while (p < html.size() && htmlNameChar(html[p]))
        ++p;
    tag.name = html.mid(nameStart, p - nameStart).toLower();
    while (p < html.size()) {
        const QChar c = html[p];
        // A ">" inside a quoted value does not get here, because the value is consumed as a whole
        // further down.
        if (c == QLatin1Char('>'))
            return p + 1;
        if (c.isSpace()) {
            ++p;
            continue;
        }
        if (c == QLatin1Char('/')) {
            tag.selfClosing = true;
            ++p;
            continue;
        }
        const qsizetype attrStart = p;
        while (p < html.size() && !html[p].isSpace() && html[p] != QLatin1Char('=') &&
               html[p] != QLatin1Char('>') && html[p] != QLatin1Char('/'))
            ++p;
        HtmlAttribute attribute;
        attribute.name = html.mid(attrStart, p - attrStart).toLower();
        // Only an equals sign in the place of a name leads here, since space, slash and ">" were
        // handled above. Stepping over it keeps the loop moving.
        if (attribute.name.isEmpty()) {
            ++p; // a stray character
            continue;
        }
        while (p < html.size() && html[p].isSpace())
            ++p;
        if (p < html.size() && html[p] == QLatin1Char('=')) {
            ++p;
            while (p < html.size() && html[p].isSpace())
                ++p;
            QString raw;
            if (p < html.size() && (html[p] == QLatin1Char('"') || html[p] == QLatin1Char('\''))) {
                const QChar quote = html[p];
                const qsizetype close = html.indexOf(quote, p + 1);
                // A missing end quote makes the value run to the end of the text.
                const qsizetype end = close < 0 ? html.size() : close;
                raw = html.mid(p + 1, end - p - 1);
                p = close < 0 ? html.size() : close + 1;
            } else {
                // An unquoted value ends only at white space or ">", so a slash belongs to it: in
                // "src=a/b" the value is "a/b", and a slash just before the ">" does not mark the
                // tag as self-closing.
                const qsizetype valueStart = p;
                while (p < html.size() && !html[p].isSpace() && html[p] != QLatin1Char('>'))
                    ++p;
                raw = html.mid(valueStart, p - valueStart);
            }
            // Decoded once here, so the later checks see the real characters; htmlOpenTag()
            // escapes them again on output.
            attribute.value = htmlDecodeEntities(raw);
            attribute.hasValue = true;
        }
        // Attributes of a closing tag are parsed only to find where the tag ends.
        if (!tag.closing)
            tag.attributes.push_back(std::move(attribute));
    }
    return html.size(); // unterminated: the rest was the tag
}

// Markup gathers in m_current until flush() turns it into a block, while m_open holds the elements
// written but not yet closed, outermost first. An object serves one run: the blocks are moved out
// at the end and the picture count is not reset.
class HtmlSplitter
{
public:
    std::vector<HtmlBlock> run(const QString &html)
    {
        qsizetype i = 0;
        while (i < html.size()) {
            const QChar c = html[i];
            if (c != QLatin1Char('<')) {
                const qsizetype next = html.indexOf(QLatin1Char('<'), i);
                const qsizetype end = next < 0 ? html.size() : next;
                // The stretch ends before the next "<", so ">" is the only bracket left to escape.
                // Entities stay as they were written.
                m_current += html.mid(i, end - i).replace(QLatin1Char('>'), QStringLiteral("&gt;"));
                i = end;
                continue;
            }
            if (html.mid(i, 4) == QLatin1String("<!--")) {
                // The search starts behind the four opening characters; a comment without an end
                // takes the rest of the text with it.
                const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
                i = end < 0 ? html.size() : end + 3;
                continue;
            }
            if (i + 1 < html.size() &&
                (html[i + 1] == QLatin1Char('!') || html[i + 1] == QLatin1Char('?'))) {
                const qsizetype end = html.indexOf(QLatin1Char('>'), i);
                i = end < 0 ? html.size() : end + 1;
                continue;
            }
            HtmlTag tag;
            const qsizetype after = htmlReadTag(html, i, tag);
            if (after < 0) {
                // Only this one character is consumed, so "2 < 3" comes out as "2 &lt; 3" and
                // reading goes on right behind it.
                m_current += QStringLiteral("&lt;");
                ++i;
                continue;
            }
            i = after;
            // A stray closing tag of such an element goes on to handle(), which drops it because
            // the name is not in the allowed list.
            if (!tag.closing && htmlDroppedWithContent().contains(tag.name)) {
                if (!tag.selfClosing)
                    i = skipContent(html, i, tag.name);
                continue;
            }
            handle(tag);
        }
        // The closing tags have to be in m_current before flush() makes the last block from it.
        closeAll();
        flush();
        return std::move(m_blocks);
    }

private:
    struct Open
    {
        QString name;
        std::vector<HtmlAttribute> attributes;
    };

    // Returns the index behind the first matching closing tag, or the end of the text when there
    // is none. Nested elements of the same name are not counted.
    static qsizetype skipContent(const QString &html, qsizetype from, const QString &name)
    {
        const QString closing = QStringLiteral("</") + name;
        qsizetype p = from;
        while (true) {
            const qsizetype at = html.indexOf(closing, p, Qt::CaseInsensitive);
            if (at < 0)
                return html.size();
            const qsizetype after = at + closing.size();
            // The name must end here: while skipping style, "</styled" is a longer name and the
            // search goes on behind it.
            if (after >= html.size() || !htmlNameChar(html[after])) {
                const qsizetype end = html.indexOf(QLatin1Char('>'), after);
                return end < 0 ? html.size() : end + 1;
            }
            p = after;
        }
    }

    void handle(const HtmlTag &tag)
    {
        if (tag.name == QLatin1String("img")) {
            if (tag.closing)
                return;
            // Only the address goes into the block; the other attributes an img may keep are not
            // carried along.
            for (const HtmlAttribute &a : htmlAllowedAttributes(tag)) {
                if (a.name == QLatin1String("src")) {
                    image(a.value);
                    return;
                }
            }
            return; // without a usable source there is nothing to show
        }
        if (!htmlAllowedElements().contains(tag.name))
            return; // the element goes, its text stays
        if (tag.closing) {
            // Looks for the innermost open element of this name and closes everything inside it
            // first. With div, b and i open, a closing b writes the ends of i and b and leaves div
            // open. Without a match nothing is written, so a stray closing tag vanishes.
            for (qsizetype k = m_open.size() - 1; k >= 0; --k) {
                if (m_open[k].name != tag.name)
                    continue;
                while (m_open.size() > k) {
                    m_current += QStringLiteral("</") + m_open.back().name + QLatin1Char('>');
                    m_open.pop_back();
                }
                break;
            }
            return;
        }
        // Void and self-closing tags are written but not put on the stack, so they do not count
        // towards the depth either.
        const bool opens = !htmlIsVoid(tag.name) && !tag.selfClosing;
        if (opens && m_open.size() >= HtmlSanitizer::MaxDepth)
            return; // too deep: the element goes, its text stays
        const auto attributes = htmlAllowedAttributes(tag);
        m_current += htmlOpenTag(tag.name, attributes);
        // The checked attributes are stored with the name because image() writes the same opening
        // tag again after a picture.
        if (opens)
            m_open.push_back({tag.name, attributes});
    }

    void image(const QString &src)
    {
        if (m_pictures >= HtmlSanitizer::MaxPictures)
            return; // each picture repeats the open elements: their number is bounded
        ++m_pictures;
        // The order matters: the ends go into the block before the picture, flush() empties
        // m_current, and the reopened tags begin the next block. A bold "x", picture, "y" becomes
        // a bold "x", the picture and a bold "y". Passing false keeps the stack for the reopening
        // and for the closing tags still to come.
        closeAll(false);
        flush();
        m_blocks.push_back({HtmlBlock::Kind::image, {}, src});
        for (const Open &open : m_open)
            m_current += htmlOpenTag(open.name, open.attributes);
    }

    void closeAll(bool forget = true)
    {
        // Innermost first, so the elements nest properly.
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
            m_current += QStringLiteral("</") + it->name + QLatin1Char('>');
        if (forget)
            m_open.clear();
    }

    void flush()
    {
        // Markup that shows nothing (only empty elements and white space) makes no block.
        QString visible = m_current;
        // Removes every tag except those whose name begins with br or hr, which show something
        // without text. Since ">" is escaped in text and attribute values, the first one found is
        // the end of the tag. An empty bold element leaves nothing and makes no block, while a
        // lone br does.
        visible.remove(QRegularExpression(QStringLiteral("<(?!br|hr)[^>]*>")));
        if (!visible.trimmed().isEmpty())
            m_blocks.push_back({HtmlBlock::Kind::markup, m_current, {}});
        m_current.clear();
    }

    std::vector<Open> m_open;
    std::vector<HtmlBlock> m_blocks;
    QString m_current;
    int m_pictures = 0;
};

} // namespace

// The comparison is exact, so the name has to be in lower case. The answer for img is false,
// although pictures are kept as blocks.
bool HtmlSanitizer::allowsElement(const QString &name)
{
    return htmlAllowedElements().contains(name);
}

// Takes the value as it stands in the markup and decodes it itself. Unlike htmlCleanAddress() it
// also removes white space inside the value before looking for the colon. The schemes have to be
// given in lower case; a value without a colon, or starting with one, gives false.
bool HtmlSanitizer::hasScheme(const QString &value, const QStringList &schemes)
{
    QString compact;
    for (QChar c : htmlDecodeEntities(value))
        if (!c.isSpace() && c.unicode() >= 0x20 && c.unicode() != 0x7F)
            compact += c;
    const qsizetype colon = compact.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    const QString scheme = compact.left(colon).toLower();
    return schemes.contains(scheme);
}

std::vector<HtmlBlock> HtmlSanitizer::split(const QString &html)
{
    // A new splitter for each call, so no open elements or picture count carry over.
    return HtmlSplitter().run(html);
}

QString HtmlSanitizer::sanitize(const QString &html)
{
    QString out;
    for (const HtmlBlock &block : split(html))
        out += block.kind == HtmlBlock::Kind::markup
                   ? block.html
                   : QStringLiteral("<img src=\"") + htmlEscapeAttribute(block.src) +
                         QStringLiteral("\">");
    return out;
}

} // namespace zara
