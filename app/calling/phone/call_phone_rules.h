#pragma once

#include <QString>

namespace zara::calling {

// The phone-number rules of the call screens (logic layer). Each pattern must match the whole
// text: no line break may stand before or after the number.
struct CallPhoneRules final
{
    // "0" or "+84", then exactly nine digits.
    static bool isValidPhoneNumber(const QString &text);
    // "+84" or "0", then 3, 5, 7, 8 or 9, then exactly eight digits (a mobile number).
    static bool isValidVietnamPhoneNumber(const QString &text);
    // A Latin letter somewhere in a text of at least 9 characters.
    static bool containsLetters(const QString &text);
    // The number read as a decimal integer: "0912345678" gives 912345678, "+84912345678"
    // 84912345678. Only for texts that pass isValidPhoneNumber.
    static qint64 lookupNumber(const QString &text);
    // The characters of a transfer target that can be dialled (digits, "*", "#", a leading "+"),
    // with blanks, dashes, dots and brackets dropped; empty when any other character is present,
    // a "+" after the first digit included.
    static QString dialable(const QString &text);
};

} // namespace zara::calling
