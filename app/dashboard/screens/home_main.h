#pragma once

#include <QDate>
#include <QString>
#include <QWidget>
#include <memory>

class QGridLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace zara {
class AuthenticationBloc;
class MyNetworkAvatar;
class UtilsButton;
} // namespace zara

namespace zara::dashboard {

class HomeShell;

// What the older home page is made with: the shell's port (figures, record changes, loads), the
// session (the user and the rights) and the day it counts as today (the KPI title's month).
struct HomeMainDeps
{
    HomeShell *shell = nullptr;
    std::shared_ptr<AuthenticationBloc> session;
    QDate today;
};

// The older statistics home page, opened from the menu: a greeting header with the user's
// avatar (a tap opens the profile) that folds as the page scrolls, the switchboard badge, the
// new-ticket and open-task tiles, a grid of the user's functions three to a row (each opens its
// list by name), today's task chart, the month's KPI title and a floating utilities menu of the
// records the user may create, moved out of view at the page's end. It loads the option lists
// of the forms it opens when it starts, and reloads the user and the preloads when a ticket or
// task changes elsewhere.
class HomeMain final : public QWidget
{
    Q_OBJECT
public:
    explicit HomeMain(HomeMainDeps deps, QWidget *parent = nullptr);

    // The label and the screen name ("" for the task list sheet) of a function name.
    static std::pair<QString, QString> functionEntry(const QString &name, bool vietnamese);
    // "Thống kê KPI cá nhân " and the month in Vietnamese, lower-cased; or the English month and
    // " personal KPI statistics".
    static QString kpiTitle(const QDate &today, bool vietnamese);

    // The function grid's rows, each with three cells ("" for an empty cell), by label.
    QList<QStringList> functionRows() const;
    QWidget *taskChart() const { return m_taskChart; }
    QLabel *kpiLabel() const { return m_kpi; }
    QWidget *ticketTile() const { return m_ticketTile; }
    QWidget *taskTile() const { return m_taskTile; }
    // The switchboard badge, or null without a TLS or WebSocket account.
    QWidget *sipBadge() const { return m_sipBadge; }
    // The utilities menu, or null when the user may create nothing it offers.
    UtilsButton *utilities() const { return m_utilities; }
    MyNetworkAvatar *avatar() const { return m_avatar; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // How far the page has scrolled past its first header (0 to 1), and the header's title:
    // the user's name, or "Trang chủ" / "Dashboard" once folded.
    double collapse() const { return m_collapse; }
    QString headerTitle() const;

    // What the controls do.
    void openFunction(const QString &name);
    void openTicketList(int presetId);
    void openTaskCalendar();

protected:
    // Shown, the page is where it stays: its texts follow the language installed there.
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A tap on the header band scrolls the page to its top.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void buildStatistics(QVBoxLayout *column);
    void buildFunctions(QVBoxLayout *column);
    void buildTaskChart(QVBoxLayout *column);
    QWidget *buildHeader();
    void buildSipStatus(QVBoxLayout *column);
    void buildUtilities();
    void scrolled(int value);
    void applyCollapse();
    void push(QWidget *page);
    bool isVietnamese() const;

    HomeMainDeps m_deps;
    QVBoxLayout *m_page = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_header = nullptr;
    QLabel *m_greeting = nullptr;
    QLabel *m_title = nullptr;
    QString m_fullName;
    MyNetworkAvatar *m_avatar = nullptr;
    QWidget *m_sipBadge = nullptr;
    UtilsButton *m_utilities = nullptr;
    double m_collapse = 0.0;
    bool m_atEnd = false;
    QWidget *m_content = nullptr;
    QGridLayout *m_grid = nullptr;
    QWidget *m_taskChart = nullptr;
    QLabel *m_kpi = nullptr;
    QWidget *m_ticketTile = nullptr;
    QWidget *m_taskTile = nullptr;
    bool m_builtVietnamese = false;
};

} // namespace zara::dashboard
