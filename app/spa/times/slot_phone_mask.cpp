/*
 * Masks the middle of a phone number by joining its head, four asterisks and its tail.
 */
#include "spa/times/slot_phone_mask.h"

#include <algorithm>

namespace zara::spa {

QString maskSlotPhone(const QString &number, const HidePhoneNumberOptions &rule)
{
    const qint64 length = number.size();
    // With prefix 4 and suffix -3 the limit is 7: "0912345678" becomes "0912****678", while a
    // six-character number is returned whole.
    if (length < rule.prefix - rule.suffix)
        return number;
    const qint64 head = std::clamp<qint64>(rule.prefix, 0, length);
    // Bounded below by head, so no character is shown on both sides of the mask.
    const qint64 tailFrom = std::clamp<qint64>(length + rule.suffix, head, length);
    return number.left(head) + QStringLiteral("****") + number.mid(tailFrom);
}

} // namespace zara::spa
