#pragma once

#include "chatting/models/conversation_info.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QLineEdit;
class QMenu;

namespace zara {
class SameColorIconButtonSecond;
}

namespace zara::chatting {

class SocialChatDetail;
enum class SelectUserMode;

// The three ways to close a case.
enum class CloseCaseKind { close, silent, noProcessing };

// The action row of the social conversation screen: nine round buttons (take over, transfer,
// lock or unlock, assign, block, notes, close case, more, customer record), the close-case and
// more menus, and the dialogs of the actions. Every action acts on the conversation the screen
// shows; requests go through the screen's calls or its conversation list.
class SocialChatToolbar final : public QWidget
{
    Q_OBJECT
public:
    SocialChatToolbar(SocialChatDetail *screen, RelativeUnit sy, RelativeUnit sx,
                      QWidget *parent = nullptr);

    // The nine buttons, in their order.
    const QList<SameColorIconButtonSecond *> &buttons() const { return m_buttons; }
    // Rebuilds the buttons for the conversation on screen (the lock button follows its lock).
    void refresh();

    // The menus of buttons 7 and 8, made for a look or a test; the caller owns them.
    QMenu *makeCloseCaseMenu(QWidget *parent);
    QMenu *makeMoreMenu(QWidget *parent);

    // The actions, as the buttons, menus and dialogs start them (after any confirmation). Each
    // reports its outcome as a toast; a failure without an answer is logged and reported.
    QCoro::Task<> revokeChat();
    QCoro::Task<> lockOrUnlock();
    QCoro::Task<> closeCase(CloseCaseKind kind);
    QCoro::Task<> unassignCustomers();
    // Asks first, then deletes the unmasked number at the selected position.
    QCoro::Task<> deletePhone();
    void blockChat();
    void createCustomer(const QString &phone);

    void confirmTakeOver();
    void confirmUnlink();
    void popupCreate();
    void openSelectUser(SelectUserMode mode);
    void openNotes();
    void openCustomerRecord();

private:
    void build();
    void toast(const QString &text, bool success) const;
    void pushPage(QWidget *page);
    void showMenu(QMenu *menu, QPoint at);

    QPointer<SocialChatDetail> m_screen;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    QList<SameColorIconButtonSecond *> m_buttons;
    QString m_lockIcon;
};

} // namespace zara::chatting
