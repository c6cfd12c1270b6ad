// The chat text table: both languages, texts that take a name, the default table and the
// delegate's languages.
#include "chatting/localization/chat_texts.h"

#include <QObject>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::chatting;

TEST(ChatTextTable, AnswersEachLanguage)
{
    ChatTextTableVi vi;
    ChatTextTableEn en;
    // Entries that share a word in one language stand apart in the other: cancel and cancelShort
    // are both Cancel in English but Hủy bỏ and Hủy in Vietnamese, while image and images are both
    // Hình ảnh there.
    const struct
    {
        ChatText entry;
        const char *vi;
        const char *en;
    } rows[] = {
        {ChatText::reply, "Trả lời", "Reply"},
        {ChatText::cancel, "Hủy bỏ", "Cancel"},
        {ChatText::cancelShort, "Hủy", "Cancel"},
        {ChatText::video, "Video", "Video"},
        {ChatText::image, "Hình ảnh", "Image"},
        {ChatText::images, "Hình ảnh", "Images"},
        {ChatText::tapToResend, "Nhấn để gửi lại", "Error - Tap to resend"},
        {ChatText::unlinkSucceeded, "Hủy liên kết thành công", "Successfully unassigned"},
        {ChatText::member, "Thành viên", "Member"},
        {ChatText::members, "Thành viên", "Members"},
        {ChatText::cannotLoadData, "Không thể tải dữ liệu!", "Cannot load data!"},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(vi.text(row.entry), QString::fromUtf8(row.vi));
        EXPECT_EQ(en.text(row.entry), QString::fromUtf8(row.en));
    }
    EXPECT_EQ(vi.whoUpdated(QStringLiteral("Lan")), QStringLiteral("Lan đã cập nhật"));
    // An empty name gets no special treatment; the space before the verb stays.
    EXPECT_EQ(en.whoUpdated(QString()), QStringLiteral(" updated"));
    EXPECT_EQ(en.named(ChatNamedText::blockedFrom, QStringLiteral("An")),
              QStringLiteral("Blocked messages from An."));
    EXPECT_EQ(vi.named(ChatNamedText::cannotBlockOrUnblockFrom, QStringLiteral("An")),
              QStringLiteral("Không thể thực hiện Chặn/Bỏ chặn tin nhắn từ An!"));
    EXPECT_EQ(vi.named(ChatNamedText::replyingTo, QStringLiteral("An")),
              QStringLiteral("Đang trả lời An"));
}

TEST(ChatTextTable, DefaultsToEnglishAndLoadsTwoLanguages)
{
    // An object without a parent or a table of its own must still get texts, and gets the English
    // ones.
    QObject orphan;
    EXPECT_EQ(ChatTexts::of(&orphan)->sending(), QStringLiteral("Sending..."));
    auto delegate = ChatTexts::delegate();
    EXPECT_TRUE(delegate->isSupported(QLocale(QLocale::Vietnamese)));
    // Support goes by language, so a British locale is taken as English.
    EXPECT_TRUE(delegate->isSupported(QLocale(QLocale::English, QLocale::UnitedKingdom)));
    EXPECT_FALSE(delegate->isSupported(QLocale(QLocale::French)));
    // static_pointer_cast checks nothing at run time, so this line relies on the delegate loading
    // a ChatTextTable.
    auto vi = std::static_pointer_cast<ChatTextTable>(delegate->load(QLocale(QLocale::Vietnamese)));
    EXPECT_EQ(vi->you(), QStringLiteral("Bạn"));
    // Loading does not fall back to English: an unsupported language throws, so isSupported has to
    // be asked first.
    EXPECT_THROW(delegate->load(QLocale(QLocale::French)), UnsupportedLocale);
}
