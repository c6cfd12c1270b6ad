/*
 * Masks a phone number by joining a clamped head, four asterisks and a clamped tail.
 */
#include "shared_screens/phone_mask.h"

#include <algorithm>

namespace zara {

QString maskPhoneNumber(const QString &number, const HidePhoneNumberOptions &rule)
{
    if (!rule.enable)
        return number;
    const qint64 length = number.size();
    const qint64 head = std::clamp<qint64>(rule.prefix, 0, length);
    // Compared before any sum, so that no extreme suffix overflows.
    const qint64 tailStart = rule.suffix >= 0        ? length
                             : rule.suffix < -length ? 0
                                                     : length + rule.suffix;
    // Keeps characters from showing twice: with length 10, prefix 8 and suffix -4, the tail would
    // start at 6 but is moved to 8.
    const qint64 from = std::max(head, tailStart);
    return number.left(head) + QStringLiteral("****") + number.mid(from);
}

} // namespace zara
