#include "data/utils/string_extension.h"

#include "data/utils/html_entity_names.h"
#include "platform/search/diacritics_map.h"

#include <QRegularExpression>

namespace zara {
namespace {

bool isAsciiAlpha(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiHexDigit(char16_t c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Does the tokenizer take the "<" at `i` as the start of markup (a tag, an end tag, a comment,
// a doctype or a processing instruction) rather than as a plain character?
bool opensMarkup(const QString &text, qsizetype i)
{
    if (i + 1 >= text.size())
        return false;
    const char16_t next = text[i + 1].unicode();
    if (isAsciiAlpha(next) || next == u'!' || next == u'?')
        return true;
    // "</" followed by anything is an end tag, an ignored "</>" or a bogus comment; only at the
    // very end of the text does it stay as characters.
    return next == u'/' && i + 2 < text.size();
}

// Does a character reference that an HTML parser would decode start at the "&" at `i`?
bool opensCharacterReference(const QString &text, qsizetype i)
{
    qsizetype j = i + 1;
    if (j >= text.size())
        return false;
    if (text[j] == u'#') {
        ++j;
        if (j < text.size() && (text[j] == u'x' || text[j] == u'X'))
            return j + 1 < text.size() && isAsciiHexDigit(text[j + 1].unicode());
        return j < text.size() && isAsciiDigit(text[j].unicode());
    }
    std::string name;
    while (j < text.size() && (isAsciiAlpha(text[j].unicode()) || isAsciiDigit(text[j].unicode())))
        name.push_back(char(text[j++].unicode()));
    if (name.empty())
        return false;
    if (j < text.size() && text[j] == u';' && html::isTerminatedEntityName(name))
        return true;
    // The older names are recognised without ";", also as the start of a longer word.
    for (std::size_t length = 2; length <= name.size(); ++length) {
        if (html::isLegacyEntityName(std::string_view(name).substr(0, length)))
            return true;
    }
    return false;
}

} // namespace

QString StringExtension::removeDiacritics(const QString &text)
{
    return foldDiacritics(text);
}

QString StringExtension::collapse(const QString &text)
{
    if (text.size() <= 14)
        return text;
    return text.left(14) + QStringLiteral("...");
}

bool StringExtension::isNotContainSpecialChar(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!(isAsciiAlpha(u) || isAsciiDigit(u) || u == u'_' || u == u'-' || u == u'.'))
            return false;
    }
    return true;
}

bool StringExtension::isHtml(const QString &text)
{
    // Only markup (a tag, an end tag, a comment, a doctype) or a character reference makes a text
    // HTML; white space and line ends that a parser would normalise do not.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'<' && opensMarkup(text, i))
            return true;
        if (c == u'&' && opensCharacterReference(text, i))
            return true;
    }
    return false;
}

bool StringExtension::isUrl(const QString &text)
{
    // "&amp;" stands literally in both character classes; \w is ASCII only.
    static const QRegularExpression pattern(
        QStringLiteral(R"([\w-]+(\.[\w-]+)+([\w.,@?^=%&amp;:/~+#-]*[\w@?^=%&amp;/~+#-])?)"));
    return pattern.match(text).hasMatch();
}

} // namespace zara
