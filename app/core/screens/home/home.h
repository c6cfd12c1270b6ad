#pragma once

#include "platform/provider_scope.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QStackedWidget;

namespace zara::calling {
class FloatingCallBubble;
} // namespace zara::calling

namespace zara {

class BaseModules;
struct InternalChatModel;
class HomeTabRail;
class Navigator;
class NavigatorKey;

// The signed-in workspace: the tab rail on the left and, on the right, one navigator per tab,
// each made when its tab is first shown (or first asked for) and alive from then on; the tab
// shown is the current one and the others keep their pages offstage. The two chat tabs are made
// right after the first frame even when not shown: their roots follow the conversations that
// notifications and other features open through the app-wide bus. Provides the state machines
// and repositories of the feature modules below it. A tap on a tab selects it (on the tab already
// shown, returns it to its first page), tells the app-wide event bus, and retries the real-time
// connection while it is down.
class Home final : public QWidget
{
    Q_OBJECT
public:
    // The page keys in rail order; the shell starts on "Home" (index 3).
    static const QStringList &pageKeys();
    // The inner navigator key of the tab root of a page key (null for an unknown key).
    static NavigatorKey *innerKeyOf(const QString &pageKey);
    // The badge of an unread total: none for 0 or less, the number up to 99, "99+" above.
    static QString badgeText(int total);
    // Only positive counts are added: an unknown count (-1) never lowers the sum. The sum stops
    // at the largest int instead of wrapping round.
    static int unreadTotal(const QList<qint64> &counts);

    Home(const BaseModules &modules, ProviderScope *parentScope, QWidget *parent = nullptr);
    ~Home() override;

    int selectedIndex() const { return m_selectedIndex; }
    QString currentPageKey() const { return m_currentPageKey; }
    HomeTabRail *rail() const { return m_rail; }
    ProviderScope &providers() { return m_blocs; }
    // The tab navigator of a tab (its stack of pages), made on the first call.
    Navigator *tabNavigator(int index);
    // The root screen of a tab (the first page of its tab navigator), made on the first call.
    QWidget *page(int index);
    bool canPop() const { return m_canPop; }
    // The current call's bubble over the tabs (hidden while there is no call).
    calling::FloatingCallBubble *callBubble() const { return m_bubble; }
    // The line above the pages that says the session's server cannot be reached: shown while
    // it cannot, until the preloads next load.
    QLabel *serverLine() const { return m_serverLine; }
    void setServerUnreachable(bool unreachable);

    // A tap on the rail's destination at index.
    void onTabTapped(int index);
    // Shows the tab of pageKey; when it is shown already, returns its tab navigator to its
    // first page.
    void selectTab(const QString &pageKey, int index);
    // A back action that reached the shell: pops the current tab's stack; once that is
    // exhausted, goes to the first tab, and from there lets the shell itself be popped.
    void handleBack();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template <typename T> std::shared_ptr<T> optional();
    void onAppState();
    void onPreloadsState();
    void updateServerLine();
    void onRealtimeState();
    template <typename Bloc, typename Kind> void followUnread(Kind loaded, int tab, int &total);
    void onSocialChatState();
    void onInternalChatState();
    void addCallBubble();

    ProviderScope m_repositories;
    ProviderScope m_blocs;
    HomeTabRail *m_rail = nullptr;
    QStackedWidget *m_pages = nullptr;
    QLabel *m_serverLine = nullptr;
    calling::FloatingCallBubble *m_bubble = nullptr;
    std::vector<std::unique_ptr<NavigatorKey>> m_tabKeys;
    std::vector<Navigator *> m_tabNavigators;
    QString m_currentPageKey = QStringLiteral("Home");
    int m_selectedIndex = 3;
    bool m_canPop = false;
    bool m_painted = false;
    int m_socialUnread = 0;
    int m_internalUnread = 0;
};

} // namespace zara
