#pragma once

#include "chatting/models/conversation_info.h"
#include "chatting/social_chat/social_chat_state.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QPropertyAnimation;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace zara {
class LazyListView;
class ErrorView;
class SearchTextField;
} // namespace zara

namespace zara::chatting {

class ChatLiveController;
class ChatShell;
class SocialChatBloc;
class SocialChatCalls;

// What the social conversation screens work with: the live-event controller (and through it
// the shell), the list's state machine and the call that fetches one conversation.
struct SocialChatDeps
{
    std::shared_ptr<ChatLiveController> live;
    std::shared_ptr<SocialChatBloc> chats;
    std::shared_ptr<SocialChatCalls> calls;

    ChatShell &shell() const;
};

// The social conversation list with the chosen conversation beside it: the forms strip, the
// search box, the conversations page by page with a reload, and the floating group chip that
// opens the filter sheet. The list pane shows while sx(400) < 0.7 x the window's width and takes
// 3 parts of the row, the conversation pane 7. Narrower, the list stands alone and a chosen
// conversation opens as a page over it. Live messages are the live-event controller's, so a
// mounted list never answers them itself.
class SocialChat final : public QWidget
{
    Q_OBJECT
public:
    // What the list asks for next page within this distance of its end.
    static constexpr int pagingDistance = 2048;
    static constexpr int chipSlideMs = 320;

    SocialChat(SocialChatDeps deps, RelativeUnit sy, RelativeUnit sx, QWidget *parent = nullptr);
    ~SocialChat() override;

    static bool listPaneFits(const RelativeUnit &sx, double windowWidth);

    bool singlePane() const { return m_singlePane; }
    QWidget *listPane() const { return m_listPane; }
    QStackedWidget *conversationPane() const { return m_conversationPane; }
    QWidget *welcomeView() const { return m_welcome; }
    // The conversation shown beside the list, if any.
    QWidget *conversationView() const { return m_detail; }
    QScrollArea *formsStrip() const { return m_forms; }
    QList<QToolButton *> formChips() const;
    SearchTextField *searchBox() const { return m_search; }
    LazyListView *list() const { return m_list; }
    QWidget *shimmer() const { return m_shimmer; }
    ErrorView *emptyView() const { return m_empty; }
    QWidget *groupChip() const { return m_chip; }
    QLabel *groupName() const { return m_chipName; }
    QLabel *groupCounter() const { return m_chipCounter; }
    // The list is at its very end with no further page: the group chip is out of view.
    bool atEnd() const { return m_atEnd; }
    const ConversationInfo &selected() const { return m_selected; }
    // The conversations listed now (the search results, else the list).
    const QList<ConversationInfo> &rows() const { return m_rows; }

    // Picks a conversation: beside the list, or as a page in one-pane mode.
    void choose(const ConversationInfo &conversation);
    // Server search for the trimmed text (empty too).
    void search(const QString &text);
    // Reload of the list (or the running search), then of the group counters.
    void refresh();
    void scrollToTop();
    // Opens the filter sheet.
    void openFilters();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildListPane();
    void applyWidth();
    void onState(const SocialChatState &state);
    void rebuildForms(const SocialChatData &data);
    void refreshChip(const SocialChatData &data);
    void placeChip(bool animated);
    void onScrolled();
    QWidget *buildRow(int index);

    SocialChatDeps m_deps;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    ConversationInfo m_selected;
    bool m_singlePane = false;
    bool m_atEnd = false;
    bool m_shownOnce = false;
    qint64 m_lastOffset = -1;
    QWidget *m_listPane = nullptr;
    QStackedWidget *m_conversationPane = nullptr;
    QWidget *m_welcome = nullptr;
    QPointer<QWidget> m_detail;
    qint64 m_detailId = -1;
    QScrollArea *m_forms = nullptr;
    QWidget *m_formsRow = nullptr;
    QString m_formsKey;
    int m_dragX = -1;
    SearchTextField *m_search = nullptr;
    QWidget *m_searchRow = nullptr;
    QStackedWidget *m_body = nullptr;
    LazyListView *m_list = nullptr;
    QWidget *m_shimmer = nullptr;
    ErrorView *m_empty = nullptr;
    QWidget *m_chip = nullptr;
    QLabel *m_chipName = nullptr;
    QLabel *m_chipCounter = nullptr;
    QPropertyAnimation *m_chipSlide = nullptr;
    QList<ConversationInfo> m_rows;
    bool m_loadingRow = false;
    bool m_loadFailed = false; // the last load of the list failed; its empty view says so
};

} // namespace zara::chatting
