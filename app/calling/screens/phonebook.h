#pragma once

#include "calling/contacts/contacts_state.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;

namespace zara {
class PullToRefresh;
}

namespace zara::calling {

class ContactsBloc;
class PhonebookModel;

// What the phone book needs of the signed-in user and of the shell. Empty members: no own
// entry, no chat permission, no call, no chat.
struct PhonebookPorts
{
    // The alias of the signed-in user's SIP account, when there is one.
    std::function<QString()> ownAlias;
    // The internal-chat permission and the signed-in user's id.
    std::function<bool()> canChat;
    std::function<qint64()> ownUserId;
    // The outgoing-call procedure, given the page, the number and the party's name.
    std::function<void(QWidget *context, const QString &number, const QString &name)> call;
    // Opens the direct chat with a colleague through the shell.
    std::function<void(QWidget *context, qint64 idUser)> directChat;
    // Opens the contact sheet of an entry; none: the calling sheet of the calling screens.
    std::function<void(QWidget *context, const Contact &entry)> openContact;
};

// The company phone book (calling screens): the groups of ContactsBloc (or of its search
// result) under sticky group headers, a search box, pull-to-refresh, and per entry the call and
// chat buttons that apply; a row opens the contact sheet. In forwarding mode every entry has a
// forward button instead, which hands its SIP alias to onForward, under a bar with a back button.
// It never loads on its own start: its owner does.
class Phonebook final : public QWidget
{
    Q_OBJECT
public:
    Phonebook(ContactsBloc &bloc, RelativeUnit sx, RelativeUnit sy, PhonebookPorts ports,
              bool isForwarding = false, std::function<void(const QString &)> onForward = {},
              QWidget *parent = nullptr);
    ~Phonebook() override;

    // Empties the search box and reloads unless a load runs; completes on the first state after
    // it that is not loading (at once when a load was running).
    QCoro::Task<> refresh();
    // Reads the ports again (the signed-in user or the permissions changed).
    void rebuild();

    // What a person sees: "loading", "empty" (with Reload), "notFound" or "groups".
    QString content() const;
    QLineEdit *searchField() const { return m_search; }
    QListView *list() const { return m_list; }
    PullToRefresh *refreshControl() const { return m_refresh; }
    // The group header stuck to the top ("" when none is shown).
    QString stickyHeader() const;
    // The lines of the list: "[group]" for a header, else the shown name followed by the
    // buttons of the row (" +chat", " +call", " +forward").
    QStringList lines() const;
    // Runs a row's button ("chat", "call", "forward") or, with "", a tap on the row itself.
    void tapRow(int line, const QString &button = {});

protected:
    void changeEvent(QEvent *event) override;
    // Shown, the texts follow the language where the list now stands.
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void present(const ContactsState &state);
    void updateSticky();
    void submit(const QString &text);
    void onTap(const Contact &entry, const QString &button);
    bool vietnamese() const;

    QPointer<ContactsBloc> m_bloc;
    RelativeUnit m_sx;
    RelativeUnit m_sy;
    PhonebookPorts m_ports;
    bool m_forwarding;
    std::function<void(const QString &)> m_onForward;
    int m_searchGeneration = 0;
    QLineEdit *m_search = nullptr;
    QStackedWidget *m_pages = nullptr;
    QListView *m_list = nullptr;
    PhonebookModel *m_model = nullptr;
    QLabel *m_sticky = nullptr;
    QLabel *m_emptyText = nullptr;
    QWidget *m_reload = nullptr;
    QLabel *m_title = nullptr;
    PullToRefresh *m_refresh = nullptr;
    QString m_content;
};

} // namespace zara::calling
