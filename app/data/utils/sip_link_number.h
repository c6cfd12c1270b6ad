#pragma once

#include <QString>
#include <optional>

namespace zara {

// The number a "sip:" link asks to dial, read one way for every place that takes such links.
// The number keeps only the characters a phone can dial (digits, a leading '+', '*', '#', with
// blanks, dashes, dots and brackets between them dropped); a link holding anything else
// (letters, a host, control characters, a '+' after the first digit) or a number of no dialable
// length is refused.
class SipLinkNumber final
{
public:
    // The longest number that is dialled.
    static constexpr int MaxLength = 32;

    // The number of a "sip:" link ("sip:" or "sip://" before it, percent-encoding read), or
    // nothing (other scheme, or refused and logged).
    static std::optional<QString> read(const QString &link);
    // The dialable form of a number typed or handed in anywhere: the same characters kept and
    // dropped as in a link, nothing when anything else is in it or its length is not dialable.
    // Logs nothing: the caller says why it wanted the number.
    static std::optional<QString> dialable(const QString &text);
    // Whether the link names the "sip" scheme, whatever its case.
    static bool isSip(const QString &link);
};

} // namespace zara
