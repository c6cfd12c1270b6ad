#pragma once

#include "chatting/models/transfer_lists.h"
#include "chatting/screens/actions/action_page_frame.h"
#include "chatting/screens/actions/chat_action_toast.h"

#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class QLineEdit;
class QScrollArea;
class QToolButton;

namespace zara::chatting {

class SocialChatBloc;
struct AssignChatModel;
class TransferChatGroupBloc;
class TransferChatUserBloc;
struct TransferChatGroupState;
struct TransferChatUserState;

enum class SelectUserMode { assign, transfer };

// "SelectUserMode." followed by the value's name.
QString toString(SelectUserMode mode);

struct SelectUserDeps
{
    // Assigns a conversation to a colleague or a group (the server's answer); none: nothing is
    // assigned.
    std::function<QCoro::Task<AssignChatModel>(qint64 assigneeId, qint64 conversationId)> assign;
    std::shared_ptr<SocialChatBloc> list;
    std::shared_ptr<TransferChatUserBloc> users;
    std::shared_ptr<TransferChatGroupBloc> groups;
    ChatActionToast toast;
};

// The page on which a conversation is handed to a colleague or a user group: a search field, a
// paged table of staff and a table of groups; each row's forward control asks, then assigns
// (assign mode) or transfers (transfer mode) and closes the page.
class SelectUser final : public ActionPageFrame
{
    Q_OBJECT
public:
    // Paging starts when the staff table is this close to its end (pixels, not scaled).
    static constexpr int pagingDistance = 200;

    SelectUser(qint64 conversationId, SelectUserMode mode, SelectUserDeps deps, RelativeUnit sy,
               RelativeUnit sx, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    QToolButton *clearButton() const { return m_clear; }
    // The scrolling staff table, or null while it shows no list.
    QScrollArea *staffTable() const { return m_staffScroll; }
    QWidget *staffBody() const { return m_staffBody; }
    QWidget *groupBody() const { return m_groupBody; }

    void submitSearch();
    void clearSearch();
    // The confirmation of a row, then its assignment or transfer.
    void popupTransfer(qint64 targetId, const QString &name);

protected:
    void placed() override;

private:
    void renderStaff(const TransferChatUserState &state);
    void renderGroups(const TransferChatGroupState &state);
    void onStaffScrolled(int value);
    void reload();
    QWidget *forwardButton(qint64 id, const QString &name, QWidget *parent);

    qint64 m_conversationId;
    SelectUserMode m_mode;
    SelectUserDeps m_deps;
    QLineEdit *m_search = nullptr;
    QToolButton *m_clear = nullptr;
    QWidget *m_staffCard = nullptr;
    QWidget *m_staffBody = nullptr;
    QScrollArea *m_staffScroll = nullptr;
    QWidget *m_groupCard = nullptr;
    QWidget *m_groupBody = nullptr;
    QList<UserData> m_staff;
    QList<GroupData> m_groups;
};

} // namespace zara::chatting
