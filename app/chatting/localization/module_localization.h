#pragma once

#include "chatting/localization/module_localization_imp.h"
#include "platform/localization/localizations_delegate.h"

#include <memory>

class QObject;

namespace zara::chatting {

// Access to the chat text table from a place in the screen tree.
class ModuleLocalization final
{
public:
    // The table installed for context's locale, or the English default when none is installed.
    static std::shared_ptr<ModuleLocalizationImp> of(const QObject *context);
    // The chat package's delegate (languages "en" and "vi").
    static std::shared_ptr<LocalizationsDelegate> delegate();
};

} // namespace zara::chatting
