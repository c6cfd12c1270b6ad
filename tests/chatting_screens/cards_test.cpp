// The conversation rows as a person reads them: counters, emphasis of unread conversations, the
// last-message line, masked phones, taps, and screenshots.
#include "chat_screens_support.h"
#include "chatting/screens/cards/chat_card.h"
#include "chatting/screens/cards/chat_hide_phone_number.h"
#include "chatting/screens/cards/conversation_card.h"
#include "chatting/screens/cards/unread_badge.h"
#include "support/async.h"
#include "support/screenshots.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::chatting;
using namespace zara::chatting::test;

namespace {

// With no customer name given, the card shows no customer line. The message mixes tags with an
// &amp; entity, so a card must both strip the markup and decode the text.
ConversationInfo conversation(qint64 unread, const QString &customer = {})
{
    ConversationInfo c;
    c.id = 7;
    c.name = QStringLiteral("Nguyễn Thị Lan");
    c.oaName = QStringLiteral("Zara Spa Hà Nội");
    c.customerName = customer;
    c.lastMessage = QStringLiteral("<b>Chị</b> ơi, cho em hỏi &amp; đặt lịch ạ");
    c.unreadCount = unread;
    // Relative to now, so the card reads "Vừa xong" whenever the test runs; a fixed time would
    // age.
    c.updatedAtTimestamp = QDateTime::currentSecsSinceEpoch() - 30;
    return c;
}

// The last writer has both a full name and a username, because the message line uses one or the
// other depending on the message.
ChatInfo chat(int unread)
{
    ChatInfo c;
    c.id = 3;
    c.name = QStringLiteral("Nhóm chăm sóc khách hàng");
    c.unreadCount = unread;
    c.lastMessage = QStringLiteral("<p><b>Họp</b> lúc 3 giờ</p>");
    c.lastUser.name = QStringLiteral("Trần Văn Minh");
    c.lastUser.username = QStringLiteral("minh.tv");
    c.updatedAtTimestamp = QDateTime::currentSecsSinceEpoch() - 30;
    return c;
}

} // namespace

// Up to 20 the number itself is shown, from 21 on "20+". Zero and negative counts give no badge at
// all, so the widget is null rather than an empty label.
TEST(ConversationCard, CounterCapsAt20)
{
    const std::pair<qint64, QString> cases[] = {{0, QString()},
                                                {-1, QString()},
                                                {1, QStringLiteral("1")},
                                                {20, QStringLiteral("20")},
                                                {21, QStringLiteral("20+")},
                                                {5000, QStringLiteral("20+")}};
    for (const auto &[count, text] : cases) {
        EXPECT_EQ(ConversationCard::badgeText(count), text) << count;
        // The empty last argument is the tap callback; a card must be constructible without one.
        ConversationCard card(unit(), unit(), conversation(count), {});
        if (text.isEmpty())
            EXPECT_EQ(card.badge(), nullptr) << count;
        else
            ASSERT_NE(card.badge(), nullptr) << count;
        // Guarded because cards with a count of 0 or -1 have no badge to read.
        if (card.badge())
            EXPECT_EQ(card.badge()->text(), text);
        // Unread conversations are drawn heavier.
        EXPECT_EQ(card.nameLabel()->font().weight(), count > 0 ? QFont::Medium : QFont::Normal)
            << count;
        // The message goes to DemiBold while the name only goes to Medium, so the two weights are
        // checked apart.
        EXPECT_EQ(card.lastMessageLabel()->font().weight(),
                  count > 0 ? QFont::DemiBold : QFont::Normal)
            << count;
    }
}

// Three cards on one stage: without a customer, with a customer and a tap callback, and with a
// message that is nothing but an image tag.
TEST(ConversationCard, LinesAndTap)
{
    ChatStage stage({480, 400});
    QList<ConversationInfo> tapped;
    auto *plain = stage.hold(new ConversationCard(unit(), unit(), conversation(3), {}));
    auto *linked = stage.hold(new ConversationCard(
        unit(), unit(), conversation(21, QStringLiteral("Lan Nguyễn (KH0042)")),
        [&](const ConversationInfo &c) { tapped << c; }));
    ConversationInfo markupOnly = conversation(0);
    markupOnly.lastMessage = QStringLiteral("<img src=\"https://a.vn/x.png\">");
    auto *picture = stage.hold(new ConversationCard(unit(), unit(), markupOnly, {}));
    stage.addStretch();
    stage.show();
    // Lets layout and painting run before the labels are read and the screenshot is taken.
    zara::test::spin(20);

    // The label is not created for an empty customer name, so callers must check for null.
    EXPECT_EQ(plain->customerLabel(), nullptr);
    ASSERT_NE(linked->customerLabel(), nullptr);
    EXPECT_EQ(linked->customerLabel()->text(), QStringLiteral("Lan Nguyễn (KH0042)"));
    EXPECT_EQ(plain->lastMessageText(), QStringLiteral("Chị ơi, cho em hỏi & đặt lịch ạ"));
    // The line stays plain text, so angle brackets left in a message are shown as typed and not
    // drawn as markup.
    EXPECT_EQ(plain->lastMessageLabel()->textFormat(), Qt::PlainText);
    // An image tag has no text to keep, so the line is empty; no placeholder is put in its place.
    EXPECT_EQ(picture->lastMessageText(), QString());
    EXPECT_EQ(picture->badge(), nullptr);
    EXPECT_EQ(plain->timeLabel()->text(), QStringLiteral("Vừa xong"));
    zara::test::saveScreenshot(stage.window.get(), QStringLiteral("chat_conversation_cards"));

    linked->tap();
    ASSERT_EQ(tapped.size(), 1);
    // The callback receives the whole conversation, not only its id.
    EXPECT_EQ(tapped[0].customerName, QStringLiteral("Lan Nguyễn (KH0042)"));
}

// The limit is lower than on the conversation card: 9 is shown as it is, 10 already becomes "9+".
TEST(ChatCard, CounterCapsAt9)
{
    const std::pair<int, QString> cases[] = {{0, QString()},
                                             {-1, QString()},
                                             {1, QStringLiteral("1")},
                                             {9, QStringLiteral("9")},
                                             {10, QStringLiteral("9+")},
                                             {250, QStringLiteral("9+")}};
    for (const auto &[count, text] : cases) {
        EXPECT_EQ(ChatCard::badgeText(count), text) << count;
        ChatCard card(chat(count), false, {}, unit(), unit());
        // A missing badge is read as an empty string, so one comparison covers both having no
        // badge and showing the right text.
        EXPECT_EQ(card.badge() ? card.badge()->text() : QString(), text) << count;
        EXPECT_EQ(card.nameLabel()->font().weight(), count >= 1 ? QFont::Medium : QFont::Normal);
    }
}

// The prefix depends on the case: "Bạn" when the second argument is true, the username before a
// text, and the full name with " : " before a thumbnail. A message with neither text nor thumbnail
// reads "Hình ảnh" after the username.
TEST(ChatCard, LastMessageLineNamesTheWriter)
{
    ChatStage stage({480, 400});
    QList<int> tapped;
    auto *own = stage.hold(new ChatCard(
        chat(2), true, [&](const ChatInfo &c) { tapped << c.id; }, unit(), unit(),
        stage.window.get()));
    auto *other = stage.hold(new ChatCard(chat(0), false, {}, unit(), unit(), stage.window.get()));
    // The text is cleared and a thumbnail set, so the line ends after the writer and the picture
    // takes the place of the words.
    ChatInfo image = chat(12);
    image.lastMessage.clear();
    image.smallThumb = QStringLiteral("https://cdn.example.vn/t.jpg");
    auto *picture = stage.hold(new ChatCard(image, false, {}, unit(), unit(), stage.window.get()));
    ChatInfo empty = chat(0);
    empty.lastMessage.clear();
    auto *nothing = stage.hold(new ChatCard(empty, false, {}, unit(), unit(), stage.window.get()));
    // Only there to hold the keyboard focus, which tapping a card has to take away.
    auto *field = stage.hold(new QLineEdit);
    stage.addStretch();
    stage.show();
    zara::test::spin(20);

    EXPECT_EQ(own->lastMessageText(), QStringLiteral("Bạn: Họp lúc 3 giờ"));
    EXPECT_EQ(other->lastMessageText(), QStringLiteral("minh.tv: Họp lúc 3 giờ"));
    EXPECT_EQ(picture->lastMessageText(), QStringLiteral("Trần Văn Minh : "));
    EXPECT_NE(picture->thumbnail(), nullptr);
    EXPECT_EQ(nothing->lastMessageText(), QStringLiteral("minh.tv: Hình ảnh"));
    // The leading space belongs to the label's text on this card; the conversation card shows the
    // same time without it.
    EXPECT_EQ(own->timeLabel()->text(), QStringLiteral(" Vừa xong"));
    zara::test::saveScreenshot(stage.window.get(), QStringLiteral("chat_internal_cards"));

    field->setFocus();
    own->tap();
    EXPECT_EQ(tapped, QList<int>{3});
    EXPECT_FALSE(field->hasFocus());
}

// One widget goes through three rules, which shows that setRule redraws the number from the
// original and not from the text already masked.
TEST(ChatHidePhoneNumber, MasksByTheRuleAndFollowsItsChanges)
{
    HidePhoneNumberOptions rule; // enabled, 0, 0
    Hidephonenumber phone(QStringLiteral("0123456789"), rule);
    // Ten digits give four stars: the mask has a fixed length and doesn't reveal how many digits
    // it hides.
    EXPECT_EQ(phone.shownText(), QStringLiteral("****"));
    rule.prefix = 3;
    // The suffix is negative, counted from the end: prefix 3 keeps "012", suffix -3 keeps "789",
    // and the digits between become "****".
    rule.suffix = -3;
    phone.setRule(rule);
    EXPECT_EQ(phone.shownText(), QStringLiteral("012****789"));
    EXPECT_EQ(phone.text(), QStringLiteral("012****789"));
    // Switching the rule off shows the full number even though prefix and suffix are still set.
    rule.enable = false;
    phone.setRule(rule);
    EXPECT_EQ(phone.shownText(), QStringLiteral("0123456789"));
    EXPECT_EQ(phone.textFormat(), Qt::PlainText);
}
