#include "calling/screens/calling_language.h"

#include "platform/localization/localization_scope.h"

namespace zara::calling {

bool callingSpeaksVietnamese(const QObject *context)
{
    const LocalizationScope *scope = LocalizationScope::nearest(context);
    return scope && scope->locale().language() == QLocale::Vietnamese;
}

} // namespace zara::calling
