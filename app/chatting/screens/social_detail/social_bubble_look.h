#pragma once

#include "data/chat/conversation_detail.h"

#include <QDateTime>
#include <optional>

namespace zara::chatting {

// How one message of a social conversation is drawn, decided from the message, its neighbours
// and the date flags alone. Lengths are design units before scaling.
struct SocialBubbleLook
{
    enum class Form { updateRecord, notice, bubble };
    enum class Status { none, sending, tapToResend, errorMessage, error };

    Form form = Form::bubble;
    bool breakAbove = false;
    bool breakBelow = false;
    bool sameSenderAbove = false;
    bool sameSenderBelow = false;
    bool pendingOrFailed = false;
    bool failed = false; // error, or "FAILED" from the server
    bool dateChip = false;
    bool outerName = false;
    bool innerName = false;
    bool quotePreview = false;
    bool swipeEnabled = false;
    // Corner radii: top left, top right, bottom right, bottom left. The own bubble's bottom left
    // is 10 logical pixels, not scaled (bottomLeftUnscaled).
    double topLeft = 10, topRight = 10, bottomRight = 10, bottomLeft = 10;
    bool bottomLeftUnscaled = false;
    Status status = Status::none;
    // A long press copies the text (else it toggles the date).
    bool longPressCopies = true;
    // Space below the bubble row.
    double gapBelow = 16;

    // dateShown: this bubble's date is toggled on; dateShownBelow: the newer neighbour's.
    static SocialBubbleLook of(const ConversationDetail &message,
                               const std::optional<ConversationDetail> &newer,
                               const std::optional<ConversationDetail> &older, bool own,
                               bool dateShown = false, bool dateShownBelow = false,
                               const QDateTime &now = QDateTime::currentDateTime());

    // createdAt read as "dd-MM-yyyy HH:mm:ss" local time; createdAtTimestamp when it does not
    // read, now when both are absent.
    static QDateTime mainTime(const ConversationDetail &message, const QDateTime &now);
    // Whole minutes from a to b, as days x 1440 + hours x 60 + minutes.
    static qint64 minutesBetween(const QDateTime &a, const QDateTime &b);
};

} // namespace zara::chatting
