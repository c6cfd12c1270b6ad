#include "core/localization/app_localization.h"
#include "core/localization/module_localization.h"
#include "platform/localization/localization_scope.h"

namespace zara {

AppLocalizationImp::~AppLocalizationImp() = default;
ModuleLocalizationImp::~ModuleLocalizationImp() = default;

namespace {
using AppLocalizationImpDelegate =
    VietnameseEnglishDelegate<AppLocalizationImp, AppLocalizationImpVi, AppLocalizationImpEn>;
using ModuleLocalizationsDelegate =
    VietnameseEnglishDelegate<ModuleLocalizationImp, ModuleLocalizationImpVi,
                              ModuleLocalizationImpEn>;
} // namespace

std::shared_ptr<AppLocalizationImp> AppLocalization::of(const QObject *context)
{
    if (auto table = LocalizationScope::of<AppLocalizationImp>(context))
        return table;
    static const auto fallback = std::make_shared<AppLocalizationImpEn>();
    return fallback;
}

QString AppLocalization::pick(const QObject *context, const QString &vietnamese,
                              const QString &english)
{
    return of(context)->isVietnamese() ? vietnamese : english;
}

std::shared_ptr<LocalizationsDelegate> AppLocalization::delegate()
{
    static const auto instance = std::make_shared<AppLocalizationImpDelegate>();
    return instance;
}

std::shared_ptr<ModuleLocalizationImp> ModuleLocalization::of(const QObject *context)
{
    if (auto table = LocalizationScope::of<ModuleLocalizationImp>(context))
        return table;
    static const auto fallback = std::make_shared<ModuleLocalizationImpEn>();
    return fallback;
}

QString ModuleLocalization::pick(const QObject *context, const QString &vietnamese,
                                 const QString &english)
{
    return of(context)->isVietnamese() ? vietnamese : english;
}

std::shared_ptr<LocalizationsDelegate> ModuleLocalization::delegate()
{
    static const auto instance = std::make_shared<ModuleLocalizationsDelegate>();
    return instance;
}

} // namespace zara
