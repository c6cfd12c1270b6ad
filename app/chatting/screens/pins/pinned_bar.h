#pragma once

#include "chatting/models/pin_list_model.h"
#include "chatting/models/un_pin_model.h"
#include "chatting/pin_chat/pin_chat_state.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class QLabel;
class QVBoxLayout;

namespace zara::chatting {

class PinChatBloc;
class PinnedMessagesSheet;

// The bar over an internal conversation's messages: the first pin of the open conversation
// (a picture's preview, else its text or "Tin nhắn ghim", and who sent it) and a list button that
// opens all pins in a sheet. It follows the pin machine and shows pins only of its own
// conversation.
class PinnedBar final : public QWidget
{
public:
    struct Ports
    {
        std::shared_ptr<PinChatBloc> pins;
        // Takes a message's pin off a chat (the server's answer); none: nothing is unpinned.
        std::function<QCoro::Task<UnPinModel>(int messageId, int chatId)> removePin;
        // A toast; the default shows the kit's toast.
        std::function<void(const QString &text, bool success)> toast;
    };

    PinnedBar(Ports ports, qint64 conversationId, RelativeUnit sx, RelativeUnit sy,
              QWidget *parent = nullptr);

    // The conversation switched in place.
    void setConversation(qint64 conversationId);
    // The pins shown: none when the machine holds no loaded list of this conversation.
    QList<PinItem> shownPins() const;
    QString firstLine() const;
    QString senderLine() const;
    // The first pin's picture in place of its first line (null when the pin is no picture).
    QWidget *thumbnail() const { return m_thumb; }
    QWidget *listButton() const { return m_list; }

    // Opens the sheet of all pins on the nearest navigator.
    PinnedMessagesSheet *openList();
    // Unpins through removePin; on success a toast and a reload of the pins, else the failure
    // toast. Answers whether it was unpinned.
    QCoro::Task<bool> unpin(int chatId, qint64 messageId);

    // The bar's first line for a pin: the type's prefix and the plain text, or "Tin nhắn ghim".
    QString firstLineOf(const PinItem &pin) const;

private:
    void follow(const PinChatState &state);
    void toast(const QString &text, bool success) const;

    Ports m_ports;
    qint64 m_conversationId;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    QList<PinItem> m_shown;
    QPointer<QLabel> m_first;
    QPointer<QLabel> m_sender;
    QPointer<QWidget> m_thumb;
    QVBoxLayout *m_column = nullptr;
    QPointer<QWidget> m_list;
};

} // namespace zara::chatting
