#pragma once

#include "chatting/screens/my_chat_text_field.h"
#include "data/chat/chat_detail.h"
#include "data/models/chat_user_suggested.h"
#include "ui/sizing/relative_unit.h"

#include <QList>
#include <functional>
#include <memory>

class QWidget;

namespace zara::chatting {

class ChatLiveController;
class ChatShell;
class InternalChatBloc;
class InternalChatRepository;
class PinChatBloc;
class ReloadSessionBloc;
class SocialChatRepository;

// What a message row of the internal conversation view is built from.
struct MessageRowContext
{
    const ChatDetail *message = nullptr;
    const ChatDetail *newer = nullptr; // none at the newest end
    const ChatDetail *older = nullptr; // none at the oldest end
    bool own = false;                  // sent by the signed-in user
    QList<ChatUserSuggested> members;
    RelativeUnit sx;
    RelativeUnit sy;
};

// Makes the row widget of one message; the view owns what it returns.
using MessageRowFactory = std::function<QWidget *(const MessageRowContext &)>;

// The plain row: the sender's name and the text of the message.
QWidget *plainMessageRow(const MessageRowContext &context);

// What the internal chat screens work with: the live-event controller (and through it the
// shell), the list's state machine, the repositories, the state machines of the session reload
// and the pins (either may be absent), the message row factory and the composer's services.
struct InternalChatDeps
{
    std::shared_ptr<ChatLiveController> live;
    std::shared_ptr<InternalChatBloc> chats;
    std::shared_ptr<InternalChatRepository> repository;
    std::shared_ptr<SocialChatRepository> socialRepository;
    std::shared_ptr<ReloadSessionBloc> reloadSession;
    std::shared_ptr<PinChatBloc> pins;
    MessageRowFactory rowFactory = plainMessageRow;
    MyChatTextField::Services composer;

    ChatShell &shell() const;
};

} // namespace zara::chatting
