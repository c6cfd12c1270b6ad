#pragma once

#include <QString>
#include <vector>

namespace zara {

// One piece of sanitised markup: a run of rich text, or a picture that the view shows as a
// network picture of its own.
struct HtmlBlock
{
    enum class Kind { markup, image };
    Kind kind = Kind::markup;
    QString html; // markup: balanced, allow-listed HTML
    QString src;  // image: an http or https address

    friend bool operator==(const HtmlBlock &, const HtmlBlock &) = default;
};

// Reduces HTML from the server to what the rich-text view may show: an allow-list of text and
// table elements, an allow-list of attributes (no event handlers; links only to http, https,
// mailto and tel; styles without url(), expression() or imports), no script, style, form,
// iframe, object or embed (with their content), no comments. Pictures with an http or https
// source split the markup into blocks; the open elements are closed before a picture and
// reopened after it. Elements nest at most MaxDepth deep (deeper ones go, their text stays) and
// a text shows at most MaxPictures pictures, so the markup grows at most linearly with the input.
class HtmlSanitizer final
{
public:
    static constexpr std::size_t MaxDepth = 64;
    static constexpr int MaxPictures = 32;

    static std::vector<HtmlBlock> split(const QString &html);
    // The blocks joined back, each picture as a plain <img src="...">.
    static QString sanitize(const QString &html);
    // Whether an attribute value names an address of one of the schemes (entities decoded,
    // spaces and control characters ignored as browsers do).
    static bool hasScheme(const QString &value, const QStringList &schemes);
    // Whether the markup may hold elements of this (lower-case) name; pictures are blocks of
    // their own and not among them.
    static bool allowsElement(const QString &name);
};

} // namespace zara
