/*
 * Finds the text table for a place in the screen tree and supplies the delegate that pairs its
 * Vietnamese and English editions. Lookup asks LocalizationScope first and falls back to English,
 * so of() does not return null.
 */
#include "ui/l10n/module_localization.h"

#include "platform/localization/localization_scope.h"
#include "platform/localization/localizations_delegate.h"
#include "ui/l10n/module_localization_imp_en.h"
#include "ui/l10n/module_localization_imp_vi.h"

namespace zara::ui {

namespace {
using ModuleLocalizationsDelegate =
    VietnameseEnglishDelegate<ModuleLocalization, ModuleLocalizationImpVi, ModuleLocalizationImpEn>;
} // namespace

ModuleLocalization::~ModuleLocalization() = default;

std::shared_ptr<ModuleLocalization> ModuleLocalization::of(const QObject *context)
{
    if (auto table = LocalizationScope::of<ModuleLocalization>(context))
        return table;
    // Built on the first miss and then shared by later callers.
    static const auto fallback = std::make_shared<ModuleLocalizationImpEn>();
    return fallback;
}

std::shared_ptr<LocalizationsDelegate> ModuleLocalization::delegate()
{
    static const auto instance = std::make_shared<ModuleLocalizationsDelegate>();
    return instance;
}

} // namespace zara::ui
