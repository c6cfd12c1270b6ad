#include "host/main_window.h"

#include "core/startup/program_exit.h"
#include "host/host_trace.h"
#include "host/title_bar_theme.h"
#include "platform/widgets/qt_window_manager.h"

#include <QEvent>
#include <QWindowStateChangeEvent>

namespace zara {

MainWindow::MainWindow()
{
    setWindowTitle(QStringLiteral("ZARA App"));
    // Logical pixels: the toolkit scales them by the screen's device pixel ratio.
    setGeometry(QRect(StartOrigin, StartSize));
    m_darkTitleBar = TitleBarTheme::prefersDark(palette());
    m_manager = std::make_shared<QtWindowManager>(this);
    // Installed after the port's own filter, so this one sees the desktop's commands first.
    installEventFilter(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::bringToFront()
{
    m_raising = true;
    m_manager->show();
    m_manager->focus();
    m_raising = false;
    HostTrace::print(QStringLiteral("raised"));
}

void MainWindow::showFromTray()
{
    m_manager->setSkipTaskbar(false);
    bringToFront();
}

void MainWindow::hideToTray()
{
    m_manager->hide();
    m_manager->setSkipTaskbar(true);
    HostTrace::print(QStringLiteral("hidden"));
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != this)
        return false;
    switch (event->type()) {
    case QEvent::Close:
        event->ignore();
        if (m_trayShown && !m_trayShown()) {
            HostTrace::print(QStringLiteral("exit"));
            ProgramExit::start();
            return true;
        }
        hideToTray();
        return true;
    case QEvent::WinIdChange:
        // The native window is made (or made again): its title bar takes the start scheme.
        TitleBarTheme::apply(*this, m_darkTitleBar);
        return false;
    case QEvent::WindowStateChange:
        onStateChange(static_cast<QWindowStateChangeEvent *>(event)->oldState());
        return false;
    default:
        return false;
    }
}

void MainWindow::onStateChange(Qt::WindowStates old)
{
    const Qt::WindowStates now = windowState();
    if ((now & Qt::WindowMinimized) && !(old & Qt::WindowMinimized)) {
        // A fixed size in device pixels, not scaled, so the window comes back at it.
        const qreal ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
        resize((QSizeF(StartSize) / ratio).toSize());
        return;
    }
    const Qt::WindowStates sized = Qt::WindowMinimized | Qt::WindowMaximized;
    if (!m_raising && (old & sized) && !(now & sized))
        showFromTray();
}

} // namespace zara
