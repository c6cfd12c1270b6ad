/*
 * Counts how often each reaction code occurs over all users of a message, ranks the codes and
 * turns the leading ones into display text. Replacement comes after ranking, so two codes with the
 * same display text are still counted apart.
 */
#include "chatting/reactions/reaction_summary.h"

#include "data/chat/chat_detail.h"

#include <QLoggingCategory>
#include <algorithm>

namespace zara::chatting {

namespace {
Q_LOGGING_CATEGORY(lcReactions, "zara.chat.reactions")
}

ReactionSummary ReactionSummary::of(const ChatDetail &message, const EmoteEntries &emotes)
{
    struct Count
    {
        QString code;
        int count = 0;
    };
    QList<Count> counts;
    ReactionSummary summary;
    for (const DetailReact &react : message.detailReacts) {
        for (const QString &code : react.reacts) {
            ++summary.total;
            auto it = std::find_if(counts.begin(), counts.end(),
                                   [&](const Count &c) { return c.code == code; });
            if (it == counts.end())
                counts.append({code, 1});
            else
                ++it->count;
        }
    }
    // Codes were appended at first sight, and a stable sort keeps that order among equals: a, b,
    // b, c gives b (2), a (1), c (1).
    std::stable_sort(counts.begin(), counts.end(),
                     [](const Count &a, const Count &b) { return a.count > b.count; });
    for (qsizetype i = 0; i < counts.size() && i < 3; ++i)
        summary.top.append(replaceEmoteCodes(counts[i].code, emotes));
    return summary;
}

QString ReactionSummary::replaceEmoteCodes(const QString &text, const EmoteEntries &emotes)
{
    if (text.isEmpty())
        return text;
    QString result = text;
    // Each entry works on the result of the earlier ones, so the order of the list can matter. An
    // empty code would match between all characters and is skipped.
    for (const auto &[code, shown] : emotes) {
        if (!code.isEmpty())
            result.replace(code, shown);
    }
    qCDebug(lcReactions) << "emote text" << result;
    return result;
}

} // namespace zara::chatting
