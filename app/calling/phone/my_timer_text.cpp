/*
 * Chooses the status label of a call from its phase, direction, elapsed time and target number,
 * with the wording taken from CallingTexts.
 */
#include "calling/phone/my_timer_text.h"

#include "auth/models/hide_phone_number_options.h"
#include "calling/localization/calling_texts.h"
#include "calling/phone/phone_masking.h"

#include <algorithm>

namespace zara::calling {

QString MyTimerText::elapsed(qint64 ms)
{
    // A negative time counts as 0. Parts of a second are cut off: 65,999 ms gives "01:05", and
    // 3,725,000 ms gives "62:05".
    const qint64 t = std::max<qint64>(0, ms);
    return QStringLiteral("%1:%2")
        .arg(t / 60000, 2, 10, QLatin1Char('0'))
        .arg((t % 60000) / 1000, 2, 10, QLatin1Char('0'));
}

QString MyTimerText::text(const Input &input, const HidePhoneNumberOptions &masking,
                          const CallingTexts &texts)
{
    switch (input.type) {
    case MyTimerType::accepted:
        if (!input.hasCall)
            return {};
        // An accepted call without a stop-watch has no time to show yet, so it still reads as
        // connecting.
        if (!input.elapsedMs)
            return texts.text(CallingText::connecting);
        return elapsed(*input.elapsedMs);
    case MyTimerType::ending:
        return texts.text(CallingText::ending);
    case MyTimerType::connecting:
    case MyTimerType::progress: {
        if (input.incoming)
            return texts.text(CallingText::incomingCall);
        QString label = texts.text(CallingText::calling);
        if (input.targetPhone && !input.targetPhone->isEmpty()) {
            const QString &number = *input.targetPhone;
            // The limit agrees with getHiddenPhone(), which returns numbers under 9 characters as
            // they are. "0912345678" with prefix 3 and suffix -3 shows "091****678".
            label += QLatin1Char(' ') +
                     (number.size() > 8
                          ? PhoneMasking::getHiddenPhone(number, masking.prefix, masking.suffix)
                          : number);
        }
        return label + QStringLiteral("...");
    }
    case MyTimerType::end:
        return texts.text(CallingText::endCall);
    case MyTimerType::failed:
        return texts.text(input.incoming ? CallingText::rejected : CallingText::ended);
    }
    return {};
}

} // namespace zara::calling
