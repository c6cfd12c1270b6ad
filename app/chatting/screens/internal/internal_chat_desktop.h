#pragma once

#include "chatting/screens/internal/internal_chat_deps.h"
#include "data/models/chat_info.h"

#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {
class Navigator;
class NavigatorKey;
class NavigatorObserver;
class RelativeBuilder;
} // namespace zara

namespace zara::chatting {

class InternalChat;

// The first page of the internal chat tab: the conversation list screen, and the openings of
// conversations that other parts of the program ask for (the bus, the start-up ids, a
// notification click, the data of a push message). An opened conversation is a page over the
// list in the tab's own stack. Openings check the user's right and skip the conversation
// already on screen.
class InternalChatDesktop final : public QWidget
{
    Q_OBJECT
public:
    explicit InternalChatDesktop(InternalChatDeps deps, QWidget *parent = nullptr);
    ~InternalChatDesktop() override;

    // The list screen, once the page has its size (after the first frame).
    InternalChat *listScreen() const;

    QCoro::Task<> goToInternalDetail(int id);
    QCoro::Task<> goToSocialDetail(int id);
    // A click on the desktop notification of an internal conversation.
    QCoro::Task<> openFromNotification(int id);
    // The data map of a push message that opened the program.
    void handleOpenedAppData(const QVariantMap &data);
    // Shows the conversation beside the list (a page in one-pane mode).
    void openBeside(const ChatInfo &chat);

private:
    void init();
    void pushConversation(const ChatInfo &chat);

    InternalChatDeps m_deps;
    RelativeBuilder *m_builder = nullptr;
};

// The internal chat tab's root: its own stack of pages under the tab's key, starting with
// InternalChatDesktop.
class InternalChatting final : public QWidget
{
    Q_OBJECT
public:
    InternalChatting(InternalChatDeps deps, NavigatorKey *key,
                     std::vector<std::shared_ptr<NavigatorObserver>> observers,
                     QWidget *parent = nullptr);

    Navigator *navigator() const { return m_navigator; }
    InternalChatDesktop *desktop() const;

private:
    Navigator *m_navigator = nullptr;
};

} // namespace zara::chatting
