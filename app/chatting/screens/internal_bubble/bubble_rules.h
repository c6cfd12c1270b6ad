#pragma once

#include "data/chat/chat_detail.h"

#include <QDateTime>
#include <optional>

namespace zara::chatting {

// What decides the drawing of one internal message row, from the message and its neighbours:
// the layout, the grouping into runs of one sender, the date chip, the corners, the quote block.
// index 0 of a conversation is its newest message; the newer neighbour is drawn below, the older
// one above.
namespace bubble {

enum class Layout { updateNotice, system, ordinary };

inline constexpr qint64 kSystemUserId = 3;

Layout layoutOf(const ChatDetail &message, bool isMine);
// Drawn with the highlight background and border (types 5, 10, 11).
bool isHighlighted(qint64 type);
// Pictures and videos, sent or pending: no inner spacing, small gap below.
bool isMedia(qint64 type);
// Types without inner top space and content margins (2, 4, 6 and the pending kinds).
bool isAttachment(qint64 type);

// The message time: "created_at" read as "dd-MM-yyyy HH:mm:ss" local time; a pending message
// (no created_at) takes now, and an unreadable text falls back to created_at_timestamp.
QDateTime mainTime(const ChatDetail &message, const QDateTime &now);
// A neighbour's time: its created_at_timestamp.
QDateTime neighbourTime(const ChatDetail &message);
// More than 30 whole minutes from `from` to `to` (30 min 59 s is 30).
bool longGap(const QDateTime &from, const QDateTime &to);

struct Grouping
{
    bool breakAbove = true;
    bool breakBelow = false;
    bool joinedAbove = false;
    bool joinedBelow = false;
    bool dateChip = true;
};

Grouping groupingOf(const ChatDetail &message, const ChatDetail *newer, const ChatDetail *older,
                    const QDateTime &now);

// "Vừa xong" / "Just now" less than 60 seconds before now, else "HH:mm".
QString shortTime(const QDateTime &time, const QDateTime &now, bool vietnamese);

// "Hôm nay" for today, "05/03" in the current year, else "05/03/2023".
QString formatDateOnly(const QDateTime &date, const QDate &today);

struct Corners
{
    double topLeft = 10;
    double topRight = 10;
    double bottomRight = 10;
    double bottomLeft = 10;
    friend bool operator==(const Corners &, const Corners &) = default;
};

// In design units before vertical scaling; 0 is the bubble's tail.
Corners cornersOf(const ChatDetail &message, bool isMine, const Grouping &grouping,
                  const ChatDetail *older);

// The gap under the bubble, in design units before vertical scaling.
double spaceBelow(const ChatDetail &message, const ChatDetail *newer);

// The quote block of an ordinary bubble: a quoted message with a sender name and something to
// show, on a message that is not being sent.
bool showsQuote(const ChatDetail &message);
// "Bạn"/"You" for one's own reply to one's own message, else the quoted sender's full name.
QString quoteSender(const ChatDetail &message, bool isMine, bool vietnamese);
// The quoted type's prefix followed by the plain text of the quoted content.
QString quotePreview(const ChatDetail &quoted, bool vietnamese);
// The thumbnail link of a quoted picture or video, empty when none is shown.
QString quoteThumb(const ChatDetail &quoted);

// The plain text of an HTML body (tags dropped, entities decoded).
QString plainText(const QString &html);

// A local file path may be drawn only for a message built on this computer (a negative id, or
// still sending); any other message's links go through the image cache.
bool mayUseLocalFile(const ChatDetail &message);
bool isLocalPath(const QString &link);

// The language of the first fenced code block ("```lang" at a line start), if any.
std::optional<QString> extractFirstCodeLang(const QString &text);

} // namespace bubble
} // namespace zara::chatting
