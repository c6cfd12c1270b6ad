#pragma once

#include <QString>

namespace zara {
struct HidePhoneNumberOptions;
} // namespace zara

namespace zara::calling {

// The calling screens' phone-number masking (logic layer): a number of nine characters or more
// keeps its first `prefix` characters and its last -`suffix` characters around "****"; shorter
// numbers stay whole. Every index is clamped to the number (a negative prefix keeps nothing, a
// positive suffix keeps no tail), so no option ever fails; kept parts that overlap are both
// shown.
class PhoneMasking final
{
public:
    static QString getHiddenPhone(const QString &number, qint64 prefix, qint64 suffix);
    // The number as the account's options show it: masked while `enable` is on.
    static QString show(const QString &number, const HidePhoneNumberOptions &options);
};

} // namespace zara::calling
