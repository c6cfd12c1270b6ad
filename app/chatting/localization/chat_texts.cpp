/*
 * Serves the fixed texts of the chat screens in Vietnamese or English from two constant arrays
 * indexed by enum value. A caller gets a table through its place in the screen tree or by stating
 * the language, then asks it for an entry. The table classes hold no data of their own, so callers
 * share the instances made here.
 */
#include "chatting/localization/chat_texts.h"

#include "platform/localization/localization_scope.h"

namespace zara::chatting {

namespace {

struct Texts
{
    const char *vi;
    const char *en;
};

// Expanded from the same list as ChatText, so an entry's integer value is its row here.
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

// Rows must follow the order of ChatNamedText; a value added or moved there needs the same change
// here. For example, replyingTo is 1 and picks the second row, so the name "X" gives "Replying to
// X".
constexpr NamedTexts kNamed[] = {
    {{"", ""}, {" đã cập nhật", " updated"}},
    {{"Đang trả lời ", "Replying to "}, {"", ""}},
    {{"Đã thực hiện Chặn/Bỏ chặn tin nhắn từ ", "Blocked/Unblocked messages from "}, {".", "."}},
    {{"Đã chặn tin nhắn từ ", "Blocked messages from "}, {".", "."}},
    {{"Không thể thực hiện Chặn/Bỏ chặn tin nhắn từ ", "Cannot Block/Unblock messages from "},
     {"!", "!"}},
    {{"Không thể chặn tin nhắn từ ", "Cannot block messages from "}, {"!", "!"}},
};

class ChatTextsDelegate final
    : public VietnameseEnglishDelegate<ChatTextTable, ChatTextTableVi, ChatTextTableEn>
{
};

} // namespace

ChatTextTable::~ChatTextTable() = default;

QString ChatTextTableVi::text(ChatText entry) const
{
    return QString::fromUtf8(kTexts[int(entry)].vi);
}

QString ChatTextTableVi::named(ChatNamedText entry, const QString &name) const
{
    const NamedTexts &texts = kNamed[int(entry)];
    return QString::fromUtf8(texts.before.vi) + name + QString::fromUtf8(texts.after.vi);
}

QString ChatTextTableEn::text(ChatText entry) const
{
    return QString::fromUtf8(kTexts[int(entry)].en);
}

QString ChatTextTableEn::named(ChatNamedText entry, const QString &name) const
{
    const NamedTexts &texts = kNamed[int(entry)];
    return QString::fromUtf8(texts.before.en) + name + QString::fromUtf8(texts.after.en);
}

std::shared_ptr<ChatTextTable> ChatTexts::of(const QObject *context)
{
    if (auto table = LocalizationScope::of<ChatTextTable>(context))
        return table;
    // Reached only when the scope yields no table for context; created once and then shared.
    static const auto fallback = std::make_shared<ChatTextTableEn>();
    return fallback;
}

const ChatTextTable &ChatTexts::edition(bool vietnamese)
{
    // Static because the method returns references, which must outlive the call.
    static const ChatTextTableVi vi;
    static const ChatTextTableEn en;
    if (vietnamese)
        return vi;
    return en;
}

std::shared_ptr<LocalizationsDelegate> ChatTexts::delegate()
{
    static const auto delegate = std::make_shared<ChatTextsDelegate>();
    return delegate;
}

} // namespace zara::chatting
