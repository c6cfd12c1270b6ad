/*
 * Decides how one message bubble is drawn from the message, its two neighbours and the flags
 * passed in, and keeps no state between calls. The form, the time breaks and the sender
 * comparisons are settled first; the date chip, names, corners, status and gap are derived from
 * them, so the assignments depend on their order. The message's own time comes from its text date
 * where that parses, the neighbours' times from their timestamps.
 */
#include "chatting/screens/social_detail/social_bubble_look.h"

namespace zara::chatting {

namespace {

bool pendingOrFailedOf(const ConversationDetail &m)
{
    return m.loading || m.error || m.sendStatus == QLatin1String("SENDING") ||
           m.sendStatus == QLatin1String("FAILED");
}

// The timestamp counts seconds, hence the factor to milliseconds.
QDateTime timestampTime(const ConversationDetail &m)
{
    return QDateTime::fromMSecsSinceEpoch(m.createdAtTimestamp * 1000);
}

} // namespace

QDateTime SocialBubbleLook::mainTime(const ConversationDetail &message, const QDateTime &now)
{
    if (message.createdAt.isEmpty())
        return message.createdAtTimestamp > 0 ? timestampTime(message) : now;
    const QDateTime parsed =
        QDateTime::fromString(message.createdAt, QStringLiteral("dd-MM-yyyy HH:mm:ss"));
    if (parsed.isValid())
        return parsed;
    return message.createdAtTimestamp > 0 ? timestampTime(message) : now;
}

qint64 SocialBubbleLook::minutesBetween(const QDateTime &a, const QDateTime &b)
{
    // Integer division drops the odd seconds: 1859 s gives 30, which does not pass the "> 30" test
    // of a break, while 1860 s gives 31 and does. The result is negative when b lies before a.
    return a.secsTo(b) / 60;
}

SocialBubbleLook SocialBubbleLook::of(const ConversationDetail &message,
                                      const std::optional<ConversationDetail> &newer,
                                      const std::optional<ConversationDetail> &older, bool own,
                                      bool dateShown, bool dateShownBelow, const QDateTime &now)
{
    SocialBubbleLook look;
    if (message.type == 0)
        look.form = Form::updateRecord;
    else if (message.type == 11)
        look.form = Form::notice;
    const QDateTime main = mainTime(message, now);
    look.breakAbove =
        !older || minutesBetween(timestampTime(*older), main) > 30 || older->type == 0;
    look.breakBelow = newer && minutesBetween(main, timestampTime(*newer)) > 30;
    look.sameSenderAbove = older && older->senderId == message.senderId;
    look.sameSenderBelow = newer && newer->senderId == message.senderId;
    look.pendingOrFailed = pendingOrFailedOf(message);
    look.failed = message.error || message.sendStatus == QLatin1String("FAILED");
    look.swipeEnabled = !look.pendingOrFailed && look.form == Form::bubble;

    const bool today = main.date() == now.date();
    const bool newDay = !older || timestampTime(*older).date() != main.date();
    // A notice has the chip whatever its date. Another message needs all of this: it is not from
    // today, it is the first of its day, and it follows a break or has its date toggled on.
    look.dateChip =
        look.form == Form::notice || (!today && newDay && (look.breakAbove || dateShown));

    const bool groupStart = !look.sameSenderAbove || look.breakAbove;
    const qint64 type = message.type;
    if (groupStart && look.form == Form::bubble) {
        look.outerName = type == 6 || (type == 2 && !own && message.user.id != 3);
        look.innerName = !own && type != 6 && type != 2;
    }
    look.quotePreview = message.quoted.has_value() && !message.loading &&
                        !message.quoted->senderName.isEmpty() &&
                        (!message.quoted->content.isEmpty() || !message.quoted->href.isEmpty() ||
                         !message.quoted->thumb.isEmpty());

    const bool continuesBelow =
        look.sameSenderBelow && newer->type != 0 && !dateShownBelow && !look.breakBelow;
    // Radius 8 joins a corner to a neighbour of the same sender, 10 leaves it free, and 0 marks
    // the lower corner on the sender's side where the run ends.
    if (own) {
        look.topLeft = 10;
        look.topRight =
            look.sameSenderAbove && !pendingOrFailedOf(*older) && !look.breakAbove && !dateShown
                ? 8
                : 10;
        look.bottomRight = !look.pendingOrFailed && continuesBelow ? 8 : 0;
        look.bottomLeft = 10;
        look.bottomLeftUnscaled = true;
    } else {
        look.topLeft = look.sameSenderAbove && !look.breakAbove && !dateShown ? 8 : 10;
        look.topRight = 10;
        look.bottomRight = 10;
        look.bottomLeft = continuesBelow ? 8 : 0;
    }

    if (message.loading || message.error) {
        // Sending is tested before the error cases, so a message being sent again shows as sending
        // even while its error flag is still set.
        if (message.loading || message.sendStatus == QLatin1String("SENDING"))
            look.status = Status::sending;
        else if (!own)
            look.status = Status::error;
        else if (message.sendStatus == QLatin1String("FAILED") &&
                 (type == 4 || type == 2 || type == 6))
            look.status = Status::errorMessage;
        else
            look.status = Status::tapToResend;
    }
    look.longPressCopies = look.breakAbove || !(type == 4 || type == 6 || type == 2 || type == -2);
    const bool groupEndsBelow = !newer || newer->senderId != message.senderId || newer->type == 0;
    look.gapBelow = look.pendingOrFailed ? 2 : (groupEndsBelow ? 16 : 2);
    return look;
}

} // namespace zara::chatting
