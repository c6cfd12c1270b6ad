/*
 * Works out how a message row is drawn, from the message, its neighbours and the time passed in.
 * The functions keep no state and change nothing, so a row can be worked out again at any time.
 * groupingOf() comes first for an ordinary bubble, because cornersOf() takes its result. The quote
 * functions build on showsQuote(), which tells whether there is a quote to draw.
 */
#include "chatting/screens/internal_bubble/bubble_rules.h"

#include "chatting/local_files/chat_local_files.h"
#include "chatting/localization/chat_texts.h"
#include "chatting/screens/text/chat_html_text.h"
#include "ui/dates/date_time_extension.h"

#include <QRegularExpression>

namespace zara::chatting::bubble {

Layout layoutOf(const ChatDetail &message, bool isMine)
{
    // Tested before the sender, so one's own type 0 message is a notice even under the system
    // user's id. A type 0 message of someone else falls through to the other two layouts.
    if (message.type == 0 && isMine)
        return Layout::updateNotice;
    if (message.user.id == kSystemUserId)
        return Layout::system;
    return Layout::ordinary;
}

bool isHighlighted(qint64 type)
{
    return type == 5 || type == 10 || type == 11;
}

bool isMedia(qint64 type)
{
    return type == 2 || type == 6 || type == -2 || type == -4;
}

bool isAttachment(qint64 type)
{
    return type == 2 || type == 4 || type == 6 || type == -2 || type == -3 || type == -4;
}

QDateTime mainTime(const ChatDetail &message, const QDateTime &now)
{
    if (message.createdAt.isEmpty())
        return now;
    // The text carries no zone, so it is read as local time.
    const QDateTime read =
        QDateTime::fromString(message.createdAt, QStringLiteral("dd-MM-yyyy HH:mm:ss"));
    if (read.isValid())
        return read;
    return neighbourTime(message);
}

QDateTime neighbourTime(const ChatDetail &message)
{
    return QDateTime::fromSecsSinceEpoch(message.createdAtTimestamp);
}

bool longGap(const QDateTime &from, const QDateTime &to)
{
    return DateTimeExtension::differenceTime(to, from).minutes > 30;
}

Grouping groupingOf(const ChatDetail &message, const ChatDetail *newer, const ChatDetail *older,
                    const QDateTime &now)
{
    const QDateTime time = mainTime(message, now);
    Grouping g;
    // Set before the joins and the chip, which use it. Without an older message it is true, so the
    // row starts a run and gets a date chip.
    g.breakAbove = !older || older->type == 0 || longGap(neighbourTime(*older), time);
    g.breakBelow = newer && longGap(time, neighbourTime(*newer));
    g.joinedAbove = older && older->senderId == message.senderId && !g.breakAbove;
    // A newer type 0 message ends the run here, since breakBelow looks only at the time gap.
    g.joinedBelow =
        newer && newer->senderId == message.senderId && newer->type != 0 && !g.breakBelow;
    // A new day alone brings no chip: after a message at 23:50, one at 00:05 is only 15 minutes
    // later, so there is no break and no chip.
    g.dateChip = g.breakAbove && (!older || neighbourTime(*older).date() != time.date());
    return g;
}

QString shortTime(const QDateTime &time, const QDateTime &now, bool vietnamese)
{
    const qint64 seconds = time.secsTo(now);
    // A time ahead of now, as when two clocks differ, gives negative seconds and is written as
    // HH:mm. 59 seconds ago still counts as just now, 60 does not.
    if (seconds >= 0 && seconds < 60)
        return ChatTexts::edition(vietnamese).text(ChatText::justNow);
    return time.toString(QStringLiteral("HH:mm"));
}

QString formatDateOnly(const QDateTime &date, const QDate &today)
{
    const QDate day = date.date();
    if (day == today)
        return QStringLiteral("Hôm nay");
    if (day.year() == today.year())
        return day.toString(QStringLiteral("dd/MM"));
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

Corners cornersOf(const ChatDetail &message, bool isMine, const Grouping &g,
                  const ChatDetail *older)
{
    const bool pending = message.loading || message.error;
    Corners c;
    if (isMine) {
        // The whole condition chooses between 8 and 10: the corner tightens to 8 only below a
        // joined message that is neither being sent nor failed.
        c.topRight = g.joinedAbove && older && !older->loading && !older->error ? 8 : 10;
        // A pending or failed message of one's own keeps its tail even inside a run.
        c.bottomRight = g.joinedBelow && !pending ? 8 : 0;
    } else {
        c.topLeft = g.joinedAbove ? 8 : 10;
        c.bottomLeft = g.joinedBelow ? 8 : 0;
    }
    return c;
}

double spaceBelow(const ChatDetail &message, const ChatDetail *newer)
{
    // Comes first, so a picture still being sent gets 4 and not the 2 of other pending messages.
    if (isMedia(message.type))
        return 4;
    // Unlike joinedBelow this ignores the time gap: two messages of one sender 40 minutes apart
    // still lie 2 apart.
    const bool sameRunBelow = newer && newer->senderId == message.senderId && newer->type != 0;
    const bool reacted = message.reacts && !message.reacts->isEmpty();
    return message.loading || message.error || sameRunBelow || reacted ? 2 : 16;
}

bool showsQuote(const ChatDetail &message)
{
    if (!message.quoted || message.loading)
        return false;
    const ChatDetail &q = *message.quoted;
    return !q.user.fullName.isEmpty() &&
           (!q.content.isEmpty() || !q.href.isEmpty() || !q.thumb.isEmpty());
}

QString quoteSender(const ChatDetail &message, bool isMine, bool vietnamese)
{
    // The quote is read without a test, so call this only when message.quoted is set, as it is
    // after showsQuote() returned true.
    const ChatDetail &q = *message.quoted;
    if (isMine && q.senderId == message.senderId)
        return ChatTexts::edition(vietnamese).text(ChatText::you);
    return q.user.fullName;
}

QString quotePreview(const ChatDetail &quoted, bool vietnamese)
{
    QString prefix;
    if (quoted.type == 2)
        prefix = ChatTexts::edition(vietnamese).text(ChatText::imagePrefix);
    else if (quoted.type == 6)
        prefix = QStringLiteral("Video ");
    else if (quoted.type == 4)
        prefix = ChatTexts::edition(vietnamese).text(ChatText::filePrefix);
    // Types other than 2, 4 and 6 get no prefix, only their text.
    return prefix + ChatHtmlText::documentText(quoted.content, ChatHtmlText::RowLength);
}

QString quoteThumb(const ChatDetail &quoted)
{
    if ((quoted.type != 2 && quoted.type != 6) || quoted.href.isEmpty())
        return {};
    // Only a picture prefers the small thumbnail; a video, or a picture without one, takes thumb.
    if (quoted.type == 2 && !quoted.smallThumb.isEmpty())
        return quoted.smallThumb;
    return quoted.thumb;
}

QString plainText(const QString &html)
{
    return ChatHtmlText::documentText(html);
}

bool isLocalPath(const QString &link)
{
    // Spaces around the link and upper-case schemes don't matter. Whatever lacks the two web
    // prefixes counts as local, even an empty link.
    const QString lower = link.trimmed().toLower();
    return !lower.startsWith(QLatin1String("http://")) &&
           !lower.startsWith(QLatin1String("https://"));
}

bool mayUseLocalFile(const ChatDetail &message)
{
    // The href alone decides here; the message's id and loading state are not read.
    return ChatLocalFiles::isOwn(message.href);
}

std::optional<QString> extractFirstCodeLang(const QString &text)
{
    // Multiline mode lets ^ match at each line start. At least one word character must follow the
    // fence, so a bare or closing fence is passed over and the search goes on. The capture ends at
    // the first other character: "```c++" gives "c".
    static const QRegularExpression fence(QStringLiteral("^```(\\w+)"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = fence.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

} // namespace zara::chatting::bubble
