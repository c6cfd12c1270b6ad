#pragma once

#include "chatting/chat_shell.h"
#include "data/models/chat_info.h"
#include "ui/sizing/relative_unit.h"

#include <QString>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class QLoggingCategory;
class QWidget;

namespace zara::chatting {

class ChatLiveController;
class InternalChatCalls;
struct InternalChatDeps;
class SocialChatCalls;

// Opening a conversation's page from its id, on the navigator of a chat tab.
namespace chat_page_opening {

using LogCategory = const QLoggingCategory &(*)();

// Looks the social conversation id up behind the loader dialog and shows its page over the first
// page of context's navigator, making it the conversation on screen. Nothing happens without the
// social right or its calls, or for the conversation already on screen. A failed look-up is
// logged as "<what> <id> failed" under log and takes the loader away again.
QCoro::Task<> social(QWidget *context, std::shared_ptr<ChatLiveController> live,
                     std::shared_ptr<SocialChatCalls> calls, int id, LogCategory log,
                     const char *what);

// Looks the internal conversation id up behind the loader dialog and hands it to show while
// context lives. Nothing happens without the internal right or its calls, or for the
// conversation already on screen. A failed look-up is logged as "<what> <id> failed" under log
// and takes the loader away again.
QCoro::Task<> internal(QWidget *context, std::shared_ptr<ChatLiveController> live,
                       std::shared_ptr<InternalChatCalls> calls, int id,
                       std::function<void(const ChatInfo &)> show, LogCategory log,
                       const char *what);

// Shows chat's conversation as a page, without a back button, over the first page of context's
// navigator.
void pushInternal(QWidget *context, const InternalChatDeps &deps, const ChatInfo &chat,
                  RelativeUnit sy, RelativeUnit sx);

// Opens, while page lives, the conversation the program was started for: the internal one when
// there is one, else the social one.
void startIds(QWidget *page, const ChatStartIds &ids,
              std::function<QCoro::Task<>(int)> openInternal,
              std::function<QCoro::Task<>(int)> openSocial, const QString &where);

} // namespace chat_page_opening

} // namespace zara::chatting
