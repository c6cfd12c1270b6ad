/*
 * Picks the edition of the calling texts by looking up the localization scope anew on each call,
 * so nothing here remembers a language.
 */
#include "calling/screens/calling_language.h"

#include "platform/localization/localization_scope.h"

namespace zara::calling {

bool callingSpeaksVietnamese(const QObject *context)
{
    const LocalizationScope *scope = LocalizationScope::nearest(context);
    return scope && scope->locale().language() == QLocale::Vietnamese;
}

const CallingTexts &callingTexts(const QObject *context)
{
    return CallingTexts::of(callingSpeaksVietnamese(context));
}

} // namespace zara::calling
