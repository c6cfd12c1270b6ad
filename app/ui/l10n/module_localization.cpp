#include "ui/l10n/module_localization.h"

#include "ui/l10n/module_localization_imp_en.h"
#include "ui/l10n/module_localization_imp_vi.h"

#include <QWidget>

namespace zara {

const ModuleLocalization &ModuleLocalization::forLocale(const QLocale &locale)
{
    static const ModuleLocalizationImpVi vi;
    static const ModuleLocalizationImpEn en;
    return locale.language() == QLocale::Vietnamese ? static_cast<const ModuleLocalization &>(vi)
                                                    : en;
}

const ModuleLocalization &ModuleLocalization::of(const QWidget *context)
{
    return forLocale(context ? context->locale() : QLocale(QLocale::English));
}

bool ModuleLocalization::isSupported(const QLocale &locale)
{
    return locale.language() == QLocale::English || locale.language() == QLocale::Vietnamese;
}

} // namespace zara
