#pragma once

#include <QString>

namespace zara {

// Operations on texts that screens and state machines share. Lengths and positions count UTF-16
// code units.
struct StringExtension
{
    // Every code unit outside U+0000..U+007E replaced by its base text ("Nguyễn Văn Đức" gives
    // "Nguyen Van Duc", "Æ" gives "AE"); units the table does not know stay. For comparing texts
    // without accents.
    static QString removeDiacritics(const QString &text);

    // The text itself up to 14 units, else its first 14 units and "...".
    static QString collapse(const QString &text);

    // True for the empty text, else only when every character is an ASCII letter, a digit, "_",
    // "-" or ".".
    static bool isNotContainSpecialChar(const QString &text);

    // True only when a tag, an end tag, a comment, a doctype or a character reference that an
    // HTML parser would decode is present; white space and line ends alone are not markup.
    static bool isHtml(const QString &text);

    // True when two or more dot-separated words, optionally followed by a path, occur anywhere.
    static bool isUrl(const QString &text);
};

} // namespace zara
