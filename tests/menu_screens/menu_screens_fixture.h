#pragma once

// What the menu's widget tests share: a recording stand-in of the shell's port, a file dialog
// that answers what the test sets, and a window with a navigator that holds the page under test.
#include "menu/localization/menu_texts.h"
#include "menu/menu_shell.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/pickers/file_dialog_port.h"
#include "ui/toast/my_toast.h"
#include "ui/ui_test_support.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>
#include <vector>

namespace zara::menu::test {

// The shell as the menu sees it, recording what it was asked to do.
class RecordingMenuShell final : public QObject, public MenuShell
{
public:
    MenuSettings current;
    QStringList calls;
    std::vector<std::function<void()>> listeners;
    bool logSent = true;
    QString lastLog;

    MenuSettings settings() const override { return current; }
    void listenSettings(QObject *, std::function<void()> changed) override
    {
        listeners.push_back(std::move(changed));
    }
    void change(MenuSettings settings)
    {
        current = settings;
        for (auto &listener : listeners)
            listener();
    }
    void setLanguage(LanguageType language) override
    {
        calls << (language == LanguageType::en ? "language:en" : "language:vi");
    }
    void increaseFontSize() override { calls << "font:+"; }
    void decreaseFontSize() override { calls << "font:-"; }
    void openCallSettings(QWidget *) override { calls << "callSettings"; }
    QCoro::Task<bool> sendDebugLog(QString message) override
    {
        lastLog = message;
        calls << "debugLog";
        QCoro::Task<> pause = QCoro::sleepFor(std::chrono::milliseconds(50));
        co_await pause;
        co_return logSent;
    }
    void logOut() override { calls << "logOut"; }
    void completeLogout(QWidget *) override { calls << "completeLogout"; }
    void refreshUser() override { calls << "refreshUser"; }
    void openInternalChat(int id) override { calls << QStringLiteral("internal:%1").arg(id); }
    void goToChat() override { calls << "goToChat"; }
    QCoro::Task<> openSocialChat(QWidget *, int id) override
    {
        calls << QStringLiteral("social:%1").arg(id);
        co_return;
    }
};

// The open dialogs answer the paths the test sets (none: the user cancelled).
class ChosenFiles final : public FileDialogPort
{
public:
    std::optional<QString> image;
    std::optional<QStringList> files;
    QStringList openImages(QWidget *, const QString &, const QStringList &) override
    {
        return image ? QStringList{*image} : QStringList{};
    }
    bool canOpenFiles() const override { return true; }
    std::optional<QStringList> openFiles(QWidget *, const QStringList &) override { return files; }
};

// A window with a navigator whose first page is made by the test, and the toasts bound to it.
class MenuWindow
{
public:
    explicit MenuWindow(std::function<QWidget *()> makePage)
    {
        Navigator::setInstantTransitions(true);
        MyToast::reset();
        Navigator::Options options;
        options.onGenerateRoute = [this, makePage](const RouteSettings &settings) -> Route * {
            m_page = makePage();
            return new PageRoute(m_page, settings);
        };
        m_navigator = new Navigator(options);
        m_navigator->resize(480, 900);
        m_navigator->show();
        MyToast::create(m_navigator);
        zara::test::spin(30);
    }
    ~MenuWindow()
    {
        MyToast::reset();
        delete m_navigator;
        zara::test::spin(10);
        Navigator::setInstantTransitions(false);
    }
    Navigator *navigator() const { return m_navigator; }
    // Drops the toasts of earlier steps (before a screenshot).
    void clearToasts()
    {
        MyToast::reset();
        MyToast::create(m_navigator);
    }
    QWidget *page() const { return m_page; }

private:
    Navigator *m_navigator = nullptr;
    QPointer<QWidget> m_page;
};

// The text of the toast on screen, "" when none.
inline QString shownToast()
{
    QWidget *card = MyToast::current();
    return card ? zara::test::visibleTexts(card).join(QLatin1Char(' ')) : QString();
}

} // namespace zara::menu::test
