#include "core/localization/app_localization.h"
#include "core/localization/core_texts.h"
#include "platform/localization/localization_scope.h"

namespace zara {

AppLocalizationImp::~AppLocalizationImp() = default;
CoreTextTable::~CoreTextTable() = default;

namespace {
using AppLocalizationImpDelegate =
    VietnameseEnglishDelegate<AppLocalizationImp, AppLocalizationImpVi, AppLocalizationImpEn>;
using CoreTextsDelegate =
    VietnameseEnglishDelegate<CoreTextTable, CoreTextTableVi, CoreTextTableEn>;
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

std::shared_ptr<CoreTextTable> CoreTexts::of(const QObject *context)
{
    if (auto table = LocalizationScope::of<CoreTextTable>(context))
        return table;
    static const auto fallback = std::make_shared<CoreTextTableEn>();
    return fallback;
}

QString CoreTexts::pick(const QObject *context, const QString &vietnamese, const QString &english)
{
    return of(context)->isVietnamese() ? vietnamese : english;
}

std::shared_ptr<LocalizationsDelegate> CoreTexts::delegate()
{
    static const auto instance = std::make_shared<CoreTextsDelegate>();
    return instance;
}

} // namespace zara
