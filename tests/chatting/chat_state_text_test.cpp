// The chat states written straight to JSON text give exactly the text of their JSON tree: key
// order, escapes, non-ASCII text, nulls, nested records, maps and optional values.
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "data/chat/json_text_writer.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::chatting;

namespace {

// Quotes, the backslash and the control characters below U+0020 need escaping in JSON; DEL, the
// slash, Vietnamese letters and the emoji, a surrogate pair in QString, may pass as they are.
const QString chatTextTricky = QStringLiteral("Chị \"Lan\" \\ gửi:\n\t\u0001\u001f\u007f 😀 ok/đ");

TEST(ChatStateText, InternalStateTextIsTheTreeText)
{
    InternalChatData data;
    for (int i = 0; i < 3; ++i) {
        ChatInfo chat;
        chat.id = 10 + i;
        chat.name = chatTextTricky;
        chat.lastMessage = i == 1 ? QString() : chatTextTricky;
        chat.unreadCount = -i;
        chat.updatedAtTimestamp = 1715938262LL * 1000;
        chat.lastUser = ChatUser{7, chatTextTricky, QStringLiteral("lan"), QString()};
        data.chatList.append(chat);
    }
    data.chatListSearch = {data.chatList[1]};
    ChatDetail detail;
    detail.content = chatTextTricky;
    data.chatDetailCache.insert(QStringLiteral("10"), {detail, detail});
    // The key 9 is inserted after 10; sorted as text, 10 comes first, which is the order of the
    // tree's object keys.
    data.chatDetailCache.insert(QStringLiteral("9"), {});
    data.page = 3;
    data.total = -1;
    data.hasReachedMax = true;
    // The texts are compared character by character, so key order and number form count, not just
    // the parsed content.
    EXPECT_EQ(InternalChatBloc::dataToJsonText(data), InternalChatBloc::dataToJson(data).dump());
    EXPECT_EQ(InternalChatBloc::dataToJsonText({}), InternalChatBloc::dataToJson({}).dump());
}

TEST(ChatStateText, SocialStateTextIsTheTreeText)
{
    SocialChatData data;
    ConversationInfo conversation;
    conversation.id = 42;
    conversation.name = chatTextTricky;
    conversation.messageCount = 12;
    conversation.phones = {QStringLiteral("0901"), chatTextTricky};
    conversation.group.telegram = chatTextTricky;
    conversation.notes = {chatTextTricky};
    data.chatList = {conversation, ConversationInfo{}};
    data.chatListSearch = {conversation};
    ConversationDetail message;
    message.content = chatTextTricky;
    message.sendInfoIsLink = {{"url", "https://a.vn/?q=\"x\""}, {"n", 1.5}};
    // A message quoting another of its own kind makes the writer go into a nested record of the
    // same type.
    message.quoted = message;
    data.chatDetailCache.insert(QStringLiteral("42"), {message});
    data.conversationTypes = {{QStringLiteral("2"), QStringLiteral("Facebook")},
                              {QStringLiteral("10"), chatTextTricky}};
    data.forms = {ConversationForm{QStringLiteral("b"), chatTextTricky, true}};
    data.groups = {SocialChatData::allGroups(QStringLiteral("10"), QStringLiteral("3"))};
    // 9 and 10 sort one way as numbers and the other way as text, so the outputs match just when
    // both writers put these entries in the same order.
    data.assignedPhoneNumbers = {{9, QStringLiteral("0909")}, {10, QStringLiteral("0910")}};
    EXPECT_EQ(SocialChatBloc::dataToJsonText(data), SocialChatBloc::dataToJson(data).dump());
    EXPECT_EQ(SocialChatBloc::dataToJsonText({}), SocialChatBloc::dataToJson({}).dump());
}

TEST(ChatStateText, StringsAreEscapedAsTheTreeEscapesThem)
{
    // All 128 ASCII codes are tried, NUL included, which survives because QString and std::string
    // carry their length. The expected text has the surrounding quotes, so appendString must write
    // them too.
    for (int c = 0; c < 0x80; ++c) {
        const QString text = QStringLiteral("a") + QChar(c) + QStringLiteral("b");
        std::string out;
        JsonTextWriter::appendString(out, text);
        EXPECT_EQ(out, nlohmann::json(text.toStdString()).dump()) << c;
    }
    // Besides plain text these are surrogates without a partner, at the start or the end, then
    // U+07FF and U+0800, where UTF-8 goes from two bytes to three, and U+FFFF, the last three-byte
    // code.
    const QString others[] = {
        QStringLiteral("Nguyễn Văn Đức ©®€ 中文 😀👍🏽"),
        QString(QChar(0xD83D)) + QStringLiteral("lone high"),
        QStringLiteral("lone low ") + QChar(0xDE00),
        QStringLiteral("ends high ") + QChar(0xD83D),
        QString(QChar(0x7FF)) + QChar(0x800) + QChar(0xFFFF),
    };
    for (const QString &text : others) {
        std::string out;
        JsonTextWriter::appendString(out, text);
        // The replace handler keeps dump from throwing on invalid UTF-8, and false leaves
        // non-ASCII text unescaped.
        EXPECT_EQ(out, nlohmann::json(text.toStdString())
                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
}

} // namespace
