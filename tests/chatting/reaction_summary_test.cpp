// The reaction chip's figures: the three most used codes through the emote list, and the total.
#include "chatting/reactions/reaction_summary.h"
#include "data/chat/chat_detail.h"

#include <gtest/gtest.h>

namespace zara::chatting {
namespace {

ChatDetail withReacts(const QList<QList<QString>> &perUser)
{
    ChatDetail message;
    qint64 user = 1;
    for (const auto &codes : perUser) {
        DetailReact react;
        react.userId = user++;
        react.reacts = codes;
        message.detailReacts.append(react);
    }
    return message;
}

const EmoteEntries kEmotes = {
    {u"like"_qs, u"👍"_qs}, {u"love"_qs, u"❤️"_qs}, {u"haha"_qs, u"😆"_qs}, {u"wow"_qs, u"😮"_qs}};

TEST(ReactionSummary, CountsSortsAndKeepsThree)
{
    // Five reactions of four kinds, "love" twice (one user reacting twice counts twice).
    const auto summary = ReactionSummary::of(
        withReacts({{u"like"_qs, u"love"_qs}, {u"love"_qs}, {u"haha"_qs}, {u"wow"_qs}}), kEmotes);
    EXPECT_EQ(summary.total, 5);
    ASSERT_EQ(summary.top.size(), 3);
    EXPECT_EQ(summary.top[0], u"❤️"_qs);
    EXPECT_EQ(summary.top[1], u"👍"_qs); // equal counts keep their first appearance
    EXPECT_EQ(summary.top[2], u"😆"_qs);

    const auto none = ReactionSummary::of(ChatDetail{}, kEmotes);
    EXPECT_EQ(none.total, 0);
    EXPECT_TRUE(none.top.isEmpty());

    // Unknown codes, and every code without an emote list, show raw.
    EXPECT_EQ(ReactionSummary::of(withReacts({{u"clap"_qs}}), kEmotes).top,
              QList<QString>{u"clap"_qs});
    EXPECT_EQ(ReactionSummary::of(withReacts({{u"like"_qs}}), {}).top, QList<QString>{u"like"_qs});
}

TEST(ReactionSummary, ReplacesCodesInTheListsOrder)
{
    EXPECT_EQ(ReactionSummary::replaceEmoteCodes(QString(), kEmotes), QString());
    // "like" comes before "likes" in this list, so it wins inside the longer code.
    const EmoteEntries overlapping = {{u"like"_qs, u"A"_qs}, {u"likes"_qs, u"B"_qs}};
    EXPECT_EQ(ReactionSummary::replaceEmoteCodes(u"likes"_qs, overlapping), u"As"_qs);
    const EmoteEntries reversed = {{u"likes"_qs, u"B"_qs}, {u"like"_qs, u"A"_qs}};
    EXPECT_EQ(ReactionSummary::replaceEmoteCodes(u"likes"_qs, reversed), u"B"_qs);
}

} // namespace
} // namespace zara::chatting
