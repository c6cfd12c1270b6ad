#pragma once

#include "core/localization/app_localization_imp.h"
#include "platform/localization/localizations_delegate.h"

#include <memory>

class QObject;

namespace zara {

// Access to the shell's text table from a place in the screen tree.
class AppLocalization final
{
public:
    // The table installed for context's locale, or the English default when none is installed.
    static std::shared_ptr<AppLocalizationImp> of(const QObject *context);
    // The Vietnamese or the English literal, by the table active for context.
    static QString pick(const QObject *context, const QString &vietnamese, const QString &english);
    // The shell's delegate, first in every delegate list of the shell.
    static std::shared_ptr<LocalizationsDelegate> delegate();
};

} // namespace zara
