#pragma once

#include "chatting/screens/social/social_chat.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class QStackedWidget;

namespace zara {

class ProviderScope;

// The chat tab of the Home panel: the social conversation list for a user with the social chat
// right, else the no-permission view. When it is shown it opens the social conversation waiting
// since start-up (consumed once); when it leaves it drops the running social search.
class ChatCs final : public QWidget
{
    Q_OBJECT
public:
    ChatCs(chatting::SocialChatDeps deps, RelativeUnit sy, RelativeUnit sx,
           QWidget *parent = nullptr);
    ~ChatCs() override;

    // The list, null without the right.
    chatting::SocialChat *list() const { return m_list; }
    QCoro::Task<> goToSocialDetail(int id);

private:
    void init();

    chatting::SocialChatDeps m_deps;
    chatting::SocialChat *m_list = nullptr;
};

// The Home panel of customer conversations: two chips, "Tin nhắn" / "Chat" and "ZNS", over the
// chosen tab's content. The chat content is made anew each time its chip is chosen.
class TabChatSocial final : public QWidget
{
    Q_OBJECT
public:
    explicit TabChatSocial(bool sideBySide = false, QWidget *parent = nullptr);

    int index() const { return m_index; }
    void setIndex(int index);
    QList<QWidget *> chips() const { return m_chips; }
    // The chat tab's content while it is the chosen one.
    ChatCs *chat() const;
    QWidget *content() const;

    // Registers the panel as the dashboard's "TabChatSocial" screen.
    static void registerScreen();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();

    bool m_sideBySide = false;
    int m_index = 0;
    bool m_built = false;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    chatting::SocialChatDeps m_deps;
    QList<QWidget *> m_chips;
    QStackedWidget *m_stack = nullptr;
};

} // namespace zara
