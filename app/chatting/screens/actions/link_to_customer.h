#pragma once

#include "chatting/screens/actions/action_page_frame.h"
#include "chatting/screens/actions/chat_action_toast.h"
#include "chatting/social_chat_detail/link_customer_list.h"

#include <QPointer>
#include <memory>

class QLineEdit;
class QScrollArea;
class QToolButton;

namespace zara::chatting {

class ChatConfirmDialog;
class SocialChatBloc;
class SocialChatDetailShell;

struct LinkToCustomerDeps
{
    std::shared_ptr<SocialChatDetailShell> shell;
    std::shared_ptr<SocialChatBloc> list;
    ChatActionToast toast;
};

// The page on which a conversation is linked to a CRM customer: a search field and the
// application's customer list, paged near its end; a confirmed row is linked and, once the
// server says so, the page closes with true.
class LinkToCustomer final : public ActionPageFrame
{
    Q_OBJECT
public:
    // Paging starts when the table is this close to its end (pixels, not scaled).
    static constexpr int pagingDistance = 200;

    LinkToCustomer(qint64 conversationId, LinkToCustomerDeps deps, RelativeUnit sy, RelativeUnit sx,
                   QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    QToolButton *clearButton() const { return m_clear; }
    QScrollArea *table() const { return m_table; }
    QWidget *tableBody() const { return m_body; }
    const QString &keyword() const { return m_keyword; }

    void submitSearch();
    void clearSearch();
    // The confirmation of a row; a confirmed link waits for its answer.
    void popupSet(const LinkCustomerRow &customer, QWidget *row = nullptr);

protected:
    void placed() override;

private:
    void render(const LinkCustomerList &list);
    void onScrolled(int value);
    void linkAnswered(bool linked);

    qint64 m_conversationId;
    LinkToCustomerDeps m_deps;
    QLineEdit *m_search = nullptr;
    QToolButton *m_clear = nullptr;
    QWidget *m_body = nullptr;
    QScrollArea *m_table = nullptr;
    QString m_keyword;
    QPointer<ChatConfirmDialog> m_linking;
};

} // namespace zara::chatting
