/*
 * Answers a close request by hiding the window and taking it off the taskbar, a state that
 * TrayActions::focusApp reverses.
 */
#include "core/startup/window_handler.h"

#include "platform/window/window_manager.h"

#include <QDebug>

namespace zara {

WindowHandler::WindowHandler(WindowManager *window)
    : QObject(window)
    , m_window(window)
{
    connect(window, &WindowManager::closeRequested, this, &WindowHandler::onWindowClose);
}

void WindowHandler::onWindowClose()
{
    qInfo().noquote() << "Window close event received, hiding window instead of closing.";
    if (!m_window)
        return;
    m_window->hide();
    m_window->setSkipTaskbar(true);
}

} // namespace zara
