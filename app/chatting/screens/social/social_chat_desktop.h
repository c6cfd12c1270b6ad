#pragma once

#include "chatting/screens/internal/internal_chat_deps.h"
#include "chatting/screens/social/social_chat.h"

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

// The first page of the social chat tab: the conversation list, the first loads of its data,
// and the openings of social conversations that other parts of the program ask for (the bus, a
// notification click, the start-up ids, where a waiting internal conversation comes first). An
// opened conversation is a page over the list in the tab's own stack. Openings check the user's
// right and skip the conversation already on screen. When it leaves, the running searches of
// both chat lists are dropped.
class SocialChatDesktop final : public QWidget
{
    Q_OBJECT
public:
    SocialChatDesktop(SocialChatDeps deps, InternalChatDeps internal, QWidget *parent = nullptr);
    ~SocialChatDesktop() override;

    // The list, once the page has its size (after the first frame).
    SocialChat *listScreen() const;

    QCoro::Task<> goToSocialDetail(int id);
    QCoro::Task<> goToInternalDetail(int id);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void init();

    SocialChatDeps m_deps;
    InternalChatDeps m_internal;
    RelativeBuilder *m_builder = nullptr;
};

// The social chat tab's root: its own stack of pages under the tab's key, starting with
// SocialChatDesktop.
class SocialChatting final : public QWidget
{
    Q_OBJECT
public:
    SocialChatting(SocialChatDeps deps, InternalChatDeps internal, NavigatorKey *key,
                   std::vector<std::shared_ptr<NavigatorObserver>> observers,
                   QWidget *parent = nullptr);

    Navigator *navigator() const { return m_navigator; }
    SocialChatDesktop *desktop() const;

private:
    Navigator *m_navigator = nullptr;
};

} // namespace zara::chatting
