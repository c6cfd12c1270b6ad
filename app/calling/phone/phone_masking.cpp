/*
 * Hides the middle of a phone number behind four asterisks, however many characters they replace.
 */
#include "calling/phone/phone_masking.h"

#include "auth/models/hide_phone_number_options.h"

#include <algorithm>

namespace zara::calling {

QString PhoneMasking::getHiddenPhone(const QString &number, qint64 prefix, qint64 suffix)
{
    const qint64 length = number.size();
    if (length < 9)
        return number;
    const qint64 head = std::clamp<qint64>(prefix, 0, length);
    // The suffix is an offset from the end: -3 on 10 characters keeps those from index 7, while 0
    // or a positive value keeps none.
    const qint64 tailFrom = std::clamp<qint64>(length + std::min<qint64>(suffix, 0), 0, length);
    return number.left(head) + QStringLiteral("****") + number.mid(tailFrom);
}

QString PhoneMasking::show(const QString &number, const HidePhoneNumberOptions &options)
{
    return options.enable ? getHiddenPhone(number, options.prefix, options.suffix) : number;
}

} // namespace zara::calling
