#pragma once

#include "chatting/internal_chat/internal_chat_state.h"
#include "chatting/screens/internal/internal_chat_deps.h"
#include "chatting/screens/internal/internal_chat_detail.h"
#include "data/models/chat_info.h"

#include <QPointer>
#include <QStackedWidget>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QSplitter;
class QVBoxLayout;

namespace zara {
class LazyListView;
class ErrorView;
class SearchTextField;
} // namespace zara

namespace zara::chatting {

class InternalChatInfo;

// The internal chat tab's body: the conversation list, the conversation beside it and, in wide
// windows, the information pane, split by handles that keep the side panes within 300 to 600
// pixels. The list pane shows while sx(500) < 0.7 x the window's width, the information pane
// while sx(1400) < that width. Narrower, the tab runs in one pane: the list, and a chosen
// conversation opens as a page over it.
class InternalChat final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMinPane = 300;
    static constexpr int kMaxPane = 600;
    // The list's return to its top when the program comes back to the foreground.
    static constexpr int kScrollToTopMs = 320;

    InternalChat(InternalChatDeps deps, RelativeUnit sy, RelativeUnit sx,
                 QWidget *parent = nullptr);
    ~InternalChat() override;

    // Whether a window of this width shows the side panes (by the scale sx).
    static bool listPaneFits(const RelativeUnit &sx, double windowWidth);
    static bool infoPaneFits(const RelativeUnit &sx, double windowWidth);

    bool singlePane() const { return m_singlePane; }
    bool infoPaneShown() const;
    QSplitter *splitter() const { return m_splitter; }
    QWidget *listPane() const { return m_listPane; }
    QWidget *conversationPane() const { return m_conversationPane; }
    QWidget *infoPane() const { return m_infoPane; }
    InternalChatInfo *info() const { return m_info; }
    InternalChatDetail *detail() const { return m_detail; }
    QWidget *welcomeView() const { return m_welcome; }
    LazyListView *list() const { return m_list; }
    SearchTextField *searchBox() const { return m_search; }
    ErrorView *emptyView() const { return m_empty; }
    QWidget *createButton() const { return m_create; }
    const ChatInfo &chat() const { return m_chat; }
    // The conversations listed now (the search results, else the list).
    const QList<ChatInfo> &rows() const;

    // Chooses a conversation: beside the list, or as a page in one-pane mode.
    void choose(const ChatInfo &chat);
    // Saves an edited conversation (members, name, picture) and shows the saved record.
    QCoro::Task<> updateInternal(ChatInfo chat, std::optional<QString> avatarPath = {});
    void search(const QString &text);
    void refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildListPane();
    void applyWidth();
    void onState(const InternalChatState &state);
    void showConversation();
    void readMessage(int chatId);
    QWidget *buildRow(int index);
    InternalChatDetail *makeDetail(const ChatInfo &chat, bool asPage);
    void buildInfoPane(QVBoxLayout *layout);
    void takeSaved(const ChatInfo &saved);

    InternalChatDeps m_deps;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    ChatInfo m_chat;
    bool m_singlePane = false;
    bool m_infoShown = false;
    QSplitter *m_splitter = nullptr;
    QWidget *m_listPane = nullptr;
    QStackedWidget *m_conversationPane = nullptr;
    QWidget *m_infoPane = nullptr;
    InternalChatInfo *m_info = nullptr;
    QWidget *m_welcome = nullptr;
    QPointer<InternalChatDetail> m_detail;
    SearchTextField *m_search = nullptr;
    QStackedWidget *m_listArea = nullptr;
    LazyListView *m_list = nullptr;
    QWidget *m_shimmer = nullptr;
    ErrorView *m_empty = nullptr;
    QWidget *m_create = nullptr;
    QList<ChatInfo> m_rows;
    bool m_loadingRow = false;
    bool m_loadFailed = false; // the last load of the list failed; its empty view says so
};

} // namespace zara::chatting
