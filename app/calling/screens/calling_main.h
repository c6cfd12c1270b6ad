#pragma once

#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <memory>

class QButtonGroup;
class QFrame;
class QStackedWidget;
class QToolButton;
class QVariantAnimation;

namespace zara::calling {

class CallingShell;
class ContactsBloc;
class MyCallsBloc;
class MyCallsList;
class Phonebook;
class WebPanel;

// The calling tab's home page (calling screens): a 400 px column with three tabs (phone book,
// all calls, missed calls) and the dial-pad button, and, when the window is wide enough, the
// product's web page beside it. It loads the three lists when it starts and reloads both call
// lists 2 s after a call on the WebSocket path ends and on each real-time call event of the
// signed-in user.
class CallingMain final : public QWidget
{
    Q_OBJECT
public:
    CallingMain(ContactsBloc &contacts, MyCallsBloc &calls, std::shared_ptr<CallingShell> shell,
                QWidget *parent = nullptr);
    ~CallingMain() override;

    static constexpr int columnWidth = 400;
    // The web page shows when 70 % of the window width exceeds the column.
    static bool showsPanel(int windowWidth);
    // The wait after a call ends before the lists reload.
    static constexpr int afterCallMs = 2000;

    int shownTab() const { return m_shownTab; }
    void selectTab(int index);
    Phonebook *phonebook() const { return m_phonebook; }
    MyCallsList *allCalls() const { return m_allCalls; }
    MyCallsList *missedCalls() const { return m_missedCalls; }
    WebPanel *webPanel() const { return m_panel; }
    QToolButton *dialButton() const { return m_dial; }
    // The dial-pad button is slid down (the shown call list is at its very end).
    bool dialButtonLowered() const;

    // A push message that opened the application ("data": the message's data map); nothing
    // delivers them on this desktop.
    void handleMessageOpenedApp(const QVariantMap &message);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Shown, the page is where it stays: its labels follow the language there (it may have been
    // made before it was placed in the screen tree).
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updatePanel();
    // The tab labels in the language around the page.
    void relabel();
    void updateEndFlags();
    void placeDialButton();
    double sx(double v) const;
    double sy(double v) const;

    QPointer<MyCallsBloc> m_calls;
    std::shared_ptr<CallingShell> m_shell;
    qint64 m_signedInUserId = -1;
    int m_shownTab = 0;
    bool m_allCallsAtEnd = false;
    bool m_missedCallsAtEnd = false;
    QWidget *m_column = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_body = nullptr;
    QButtonGroup *m_tabs = nullptr;
    QStackedWidget *m_views = nullptr;
    Phonebook *m_phonebook = nullptr;
    MyCallsList *m_allCalls = nullptr;
    MyCallsList *m_missedCalls = nullptr;
    QToolButton *m_dial = nullptr;
    QVariantAnimation *m_dialSlide = nullptr;
    double m_dialOffset = 0;
    QFrame *m_divider = nullptr;
    WebPanel *m_panel = nullptr;
};

} // namespace zara::calling
