#pragma once

#include "data/models/chat_info.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace zara {
class PullToRefresh;
class UtilsButton;
} // namespace zara

namespace zara::chatting {

class InternalChatBloc;
struct ForwardChatModel;
struct InternalChatDeps;
struct InternalChatState;

// The page that forwards one message to an internal conversation: the user's conversations from
// the shared internal chat machine, narrowed as the user types, searched on the server on
// submit, paged as the list scrolls. A tap on a row forwards the message there, tells how it
// went and closes the page. Narrower than about 571 pixels the page shows nothing.
class ListGroundsForwardChat final : public QWidget
{
public:
    struct Deps
    {
        // Forwards a message of one conversation to another (the server's answer); none:
        // nothing is forwarded.
        std::function<QCoro::Task<ForwardChatModel>(int messageId, int fromChatId, int toChatId)>
            forward;
        std::shared_ptr<InternalChatBloc> chats;
        // A toast; the default shows the kit's toast.
        std::function<void(const QString &text, bool success)> toast;
        // Opens the sheet that creates a conversation over context (the plus button).
        std::function<void(QWidget *context)> createChat;
    };

    // The page's services from the chat screens' own: the plus button opens ChatCreating.
    static Deps depsOf(const InternalChatDeps &chatDeps);

    ListGroundsForwardChat(Deps deps, qint64 messageId, qint64 chatId, QWidget *parent = nullptr);

    // Whether the window is wide enough for the content (400 less than 70 % of its width).
    static bool showsContent(int windowWidth);

    bool contentShown() const;
    QLineEdit *searchField() const { return m_search; }
    // The conversations shown as rows, in order.
    QList<ChatInfo> shownChats() const { return m_shown; }
    QList<QWidget *> rows() const { return m_rows; }
    // The plus button that creates a conversation, and whether it stands aside because the list
    // is scrolled to the end of its last page.
    QWidget *creatingButton() const;
    bool endMarked() const { return m_endMarked; }
    // Pull-to-refresh over the list.
    PullToRefresh *pullToRefresh() const;
    // The empty view's text, empty when the list shows.
    QString emptyText() const;

    // The application came back to the foreground: while the page shows, the list scrolls to
    // its top and is refreshed.
    void applicationResumed();

    // Forwards the message to target; answers whether the server took it.
    QCoro::Task<bool> forwardTo(const ChatInfo &target);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render(const InternalChatState &state);
    void narrow(const QString &text);
    void submit();
    void refresh();
    // A pull's refresh: the indicator turns until the list has left its refreshing state.
    void refreshFromPull();
    void followScroll(int value);
    void setEndMarked(bool marked);
    void placeCreatingButton();
    QWidget *row(const ChatInfo &chat);
    void close();
    void toast(const QString &text, bool success) const;

    Deps m_deps;
    qint64 m_messageId;
    qint64 m_chatId;
    QString m_submitted;
    QString m_typed;
    QList<ChatInfo> m_shown;
    QList<QWidget *> m_rows;
    QPointer<QWidget> m_content;
    QPointer<QLineEdit> m_search;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_list;
    QPointer<QWidget> m_empty;
    QPointer<QLabel> m_emptyText;
    QPointer<UtilsButton> m_creating;
    QPointer<PullToRefresh> m_pull;
    bool m_endMarked = false;
    bool m_away = false;
    bool m_pullWaits = false;
};

} // namespace zara::chatting
