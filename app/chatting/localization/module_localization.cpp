/*
 * Gives the same chat texts as chat_texts.cpp through a separate family of table classes, looked
 * up in the scope by their own type. The lookup by context falls back to English, and the delegate
 * pairs the Vietnamese and English tables. Both files expand one shared list for the plain texts,
 * but each has its own copy of the sentences built around a name.
 */
#include "chatting/localization/module_localization.h"

#include "platform/localization/localization_scope.h"

namespace zara::chatting {

namespace {

struct Texts
{
    const char *vi;
    const char *en;
};

// Row n belongs to the ChatText entry with value n, as long as both come from the same list.
constexpr Texts kTexts[] = {
#define ZARA_CHAT_TEXT(name, vi, en) {vi, en},
#include "chatting/localization/chat_text_list.h"
#undef ZARA_CHAT_TEXT
};

// Before and after the name.
struct NamedTexts
{
    Texts before;
    Texts after;
};

// Indexed by ChatNamedText, so row order matters: blockedFrom is 3 and picks the fourth row. A
// wording change here does not reach the copy in chat_texts.cpp.
constexpr NamedTexts kNamed[] = {
    {{"", ""}, {" đã cập nhật", " updated"}},
    {{"Đang trả lời ", "Replying to "}, {"", ""}},
    {{"Đã thực hiện Chặn/Bỏ chặn tin nhắn từ ", "Blocked/Unblocked messages from "}, {".", "."}},
    {{"Đã chặn tin nhắn từ ", "Blocked messages from "}, {".", "."}},
    {{"Không thể thực hiện Chặn/Bỏ chặn tin nhắn từ ", "Cannot Block/Unblock messages from "},
     {"!", "!"}},
    {{"Không thể chặn tin nhắn từ ", "Cannot block messages from "}, {"!", "!"}},
};

class ModuleLocalizationsDelegate final
    : public VietnameseEnglishDelegate<ModuleLocalizationImp, ModuleLocalizationImpVi,
                                       ModuleLocalizationImpEn>
{
};

} // namespace

ModuleLocalizationImp::~ModuleLocalizationImp() = default;

QString ModuleLocalizationImpVi::text(ChatText entry) const
{
    return QString::fromUtf8(kTexts[int(entry)].vi);
}

QString ModuleLocalizationImpVi::named(ChatNamedText entry, const QString &name) const
{
    const NamedTexts &texts = kNamed[int(entry)];
    return QString::fromUtf8(texts.before.vi) + name + QString::fromUtf8(texts.after.vi);
}

QString ModuleLocalizationImpEn::text(ChatText entry) const
{
    return QString::fromUtf8(kTexts[int(entry)].en);
}

QString ModuleLocalizationImpEn::named(ChatNamedText entry, const QString &name) const
{
    const NamedTexts &texts = kNamed[int(entry)];
    return QString::fromUtf8(texts.before.en) + name + QString::fromUtf8(texts.after.en);
}

std::shared_ptr<ModuleLocalizationImp> ModuleLocalization::of(const QObject *context)
{
    if (auto table = LocalizationScope::of<ModuleLocalizationImp>(context))
        return table;
    // One English table serves all callers whose context has no installed table.
    static const auto fallback = std::make_shared<ModuleLocalizationImpEn>();
    return fallback;
}

std::shared_ptr<LocalizationsDelegate> ModuleLocalization::delegate()
{
    static const auto delegate = std::make_shared<ModuleLocalizationsDelegate>();
    return delegate;
}

} // namespace zara::chatting
