/*
 * Finds the language table installed for a place in the screen tree and turns it into the
 * Vietnamese or English half of a text pair. Both of() lookups ask LocalizationScope first and
 * otherwise return a shared English table. They therefore never return null, and pick() and text()
 * use the result unchecked.
 */
#include "core/localization/app_localization.h"
#include "core/localization/core_texts.h"
#include "platform/localization/localization_scope.h"

#include <iterator>

namespace zara {

AppLocalizationImp::~AppLocalizationImp() = default;
CoreTextTable::~CoreTextTable() = default;

namespace {
using AppLocalizationImpDelegate =
    VietnameseEnglishDelegate<AppLocalizationImp, AppLocalizationImpVi, AppLocalizationImpEn>;
using CoreTextsDelegate =
    VietnameseEnglishDelegate<CoreTextTable, CoreTextTableVi, CoreTextTableEn>;

struct CoreTextPair
{
    const char *vi;
    const char *en;
};

// In the order of CoreText.
constexpr CoreTextPair kCoreTexts[] = {
    {"Không kết nối được máy chủ của phiên đăng nhập. Dữ liệu có thể đã cũ, và chưa gọi được cho "
     "đến khi máy chủ trả lời lại.",
     "The server of this session cannot be reached. What you see may be out of date, and calls "
     "cannot be made until it answers again."},
};

// Ties the table's size to the last enumerator: serverUnreachable is 0, so there must be 0 + 1 = 1
// pair. When CoreText grows, the new last enumerator has to be named here. Only the count is
// checked, not the order.
static_assert(std::size(kCoreTexts) == std::size_t(CoreText::serverUnreachable) + 1,
              "one pair per CoreText entry");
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

QString CoreTexts::text(const QObject *context, CoreText entry)
{
    // The enumerator's value is the index, so a pair in the wrong place would show another entry's
    // text.
    const CoreTextPair &pair = kCoreTexts[int(entry)];
    return QString::fromUtf8(of(context)->isVietnamese() ? pair.vi : pair.en);
}

std::shared_ptr<LocalizationsDelegate> CoreTexts::delegate()
{
    static const auto instance = std::make_shared<CoreTextsDelegate>();
    return instance;
}

} // namespace zara
