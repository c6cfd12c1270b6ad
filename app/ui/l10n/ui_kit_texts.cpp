/*
 * Resolves the kit's text table for a context through LocalizationScope, with English as the
 * fallback, and hands out the delegate for both editions. KitTexts bases its language choice on
 * the table returned here.
 */
#include "ui/l10n/ui_kit_texts.h"

#include "platform/localization/localization_scope.h"
#include "platform/localization/localizations_delegate.h"
#include "ui/l10n/ui_kit_text_table_en.h"
#include "ui/l10n/ui_kit_text_table_vi.h"

namespace zara::ui {

namespace {
using UiKitTextsDelegate =
    VietnameseEnglishDelegate<UiKitTextTable, UiKitTextTableVi, UiKitTextTableEn>;
} // namespace

UiKitTextTable::~UiKitTextTable() = default;

std::shared_ptr<UiKitTextTable> UiKitTexts::of(const QObject *context)
{
    if (auto table = LocalizationScope::of<UiKitTextTable>(context))
        return table;
    static const auto fallback = std::make_shared<UiKitTextTableEn>();
    return fallback;
}

std::shared_ptr<LocalizationsDelegate> UiKitTexts::delegate()
{
    // Repeated calls return this one instance, created on the first call.
    static const auto instance = std::make_shared<UiKitTextsDelegate>();
    return instance;
}

} // namespace zara::ui
