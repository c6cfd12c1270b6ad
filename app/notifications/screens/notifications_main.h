#pragma once

#include "notifications/centre/notification_category_state.h"
#include "notifications/centre/notification_list_state.h"
#include "notifications/screens/notifications_setup.h"

#include <QHash>
#include <QWidget>

class QAbstractButton;
class QStackedWidget;
class QTabBar;

namespace zara {
class LazyListView;
} // namespace zara

namespace zara::notifications {

class NotificationTap;
class NotificationTexts;
class ReadAllDialog;

// The notification centre: a tab for all notifications and one per category that has any, each
// labelled with its unread count; the read-all action with its confirmation; and the list of the
// selected tab, filled page by page from the one list machine and reloaded from its corner
// button. It asks for the statistics when it is made and for the first page when online.
class NotificationsMain final : public QWidget
{
    Q_OBJECT
public:
    explicit NotificationsMain(NotificationsSetup setup, QWidget *parent = nullptr);
    ~NotificationsMain() override;

    QTabBar *tabBar() const { return m_tabs; }
    QAbstractButton *readAllButton() const { return m_readAll; }
    LazyListView *list() const { return m_list; }
    // The body now shown: the spinner, the error view or the list.
    QWidget *currentBody() const;
    QWidget *spinner() const { return m_spinner; }
    // The confirmation of read-all while it is open, else null.
    ReadAllDialog *readAllDialog() const { return m_dialog; }
    // The notifications that the list shows, in order.
    const QList<Notification> &items() const { return m_items; }
    // The category key of the selected tab ("" for all).
    QString currentKey() const { return m_current; }
    // Asks for the next page as the end of the list would (the list near its end).
    void loadMore();
    // What the corner button and a pull do: the selected tab from its first page.
    void refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyCategories(const NotificationCategoryState &state);
    void rebuildTabs(int count);
    void relabelTabs();
    void selectTab(int index);
    void loadForType(const QString &key);
    void applyList(const AllNotificationsState &state);
    void showError();
    void openReadAll();
    void confirmReadAll();
    void closeReadAll();
    void refreshCard(int id);
    const NotificationTexts &texts() const;

    NotificationsSetup m_setup;
    NotificationTap *m_tap;
    QTabBar *m_tabs;
    QAbstractButton *m_readAll;
    QStackedWidget *m_body;
    QWidget *m_spinner;
    QWidget *m_error = nullptr;
    LazyListView *m_list;
    QWidget *m_listEnd;
    ReadAllDialog *m_dialog = nullptr;

    NotificationData m_data;
    bool m_categoriesLoaded = false;
    QStringList m_keys; // the visible categories' keys, in tab order after "All"
    QString m_current;
    QHash<QString, int> m_pageBy;
    QHash<QString, bool> m_loadingBy;
    QList<Notification> m_items;
    bool m_changingTabs = false;
};

} // namespace zara::notifications
