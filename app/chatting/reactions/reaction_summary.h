#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace zara {
struct ChatDetail;
}

namespace zara::chatting {

// The emote list as the server orders it: code, display text.
using EmoteEntries = QList<QPair<QString, QString>>;

// What the reaction chip under a message shows: the display texts of the three most used
// reaction codes (most used first; equal counts keep the order in which the codes first
// appeared) and the number of all codes of all users.
struct ReactionSummary
{
    QList<QString> top;
    int total = 0;

    static ReactionSummary of(const ChatDetail &message, const EmoteEntries &emotes);

    // Every occurrence of each code replaced by its display text, entry by entry in the list's
    // order; the empty text stays empty.
    static QString replaceEmoteCodes(const QString &text, const EmoteEntries &emotes);
};

} // namespace zara::chatting
