/*
 * Plays a window without a desktop: commands note themselves in a list, then change plain fields
 * and emit the signals that follow. Recording comes first, so a command chosen to fail throws
 * before any field changes, yet still stands in the list. requestClose() plays the user's side and
 * is not recorded.
 */
#include "platform/window/recording_window_manager.h"

#include <stdexcept>

namespace zara {

namespace {
QString sizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}
QString flagText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

RecordingWindowManager::RecordingWindowManager(QObject *parent)
    : WindowManager(parent)
{
}

// Gives entries such as "show" or "setSize 800x600". The failing name is compared without the
// argument, so "setSize" fails for every size.
void RecordingWindowManager::record(const QString &call, const QString &argument)
{
    m_calls << (argument.isEmpty() ? call : call + QLatin1Char(' ') + argument);
    if (call == m_failing)
        throw std::runtime_error("Window call failed: " + call.toStdString());
}

void RecordingWindowManager::requestClose()
{
    Q_EMIT closeRequested();
    // Tested after the signal, so a listener can still call setPreventClose(true) and keep the
    // window open.
    if (!m_preventClose && m_visible) {
        m_visible = false;
        m_focused = false;
        Q_EMIT hidden();
    }
}

// As this is a coroutine, an exception from record() is kept in the task and comes out when the
// task is awaited; the other commands throw directly.
QCoro::Task<> RecordingWindowManager::ensureInitialized()
{
    record(QStringLiteral("ensureInitialized"));
    co_return;
}

void RecordingWindowManager::setSize(QSize size)
{
    record(QStringLiteral("setSize"), sizeText(size));
    // Takes the larger value in each direction: with a minimum of 400x300, a request for 200x500
    // gives 400x500. The list keeps the size that was asked for.
    m_size = size.expandedTo(m_minimumSize);
    // A new size ends the centred position until center() is called again.
    m_centered = false;
    Q_EMIT resized(m_size);
}

void RecordingWindowManager::setMinimumSize(QSize size)
{
    record(QStringLiteral("setMinimumSize"), sizeText(size));
    m_minimumSize = size;
    // The signal goes out only when the new minimum makes the window grow.
    if (m_size != m_size.expandedTo(size)) {
        m_size = m_size.expandedTo(size);
        Q_EMIT resized(m_size);
    }
}

void RecordingWindowManager::setResizable(bool resizable)
{
    record(QStringLiteral("setResizable"), flagText(resizable));
    m_resizable = resizable;
}

void RecordingWindowManager::center()
{
    record(QStringLiteral("center"));
    m_centered = true;
    Q_EMIT moved();
}

void RecordingWindowManager::restoreNormal()
{
    record(QStringLiteral("restoreNormal"));
    if (m_state != WindowState::Normal) {
        m_state = WindowState::Normal;
        Q_EMIT stateChanged(m_state);
    }
}

void RecordingWindowManager::setTitleBarStyle(TitleBarStyle style, bool windowButtonVisibility)
{
    // Gives "setTitleBarStyle hidden nobuttons", for example. The choice about the buttons is kept
    // only in this entry, not in a field.
    record(QStringLiteral("setTitleBarStyle"),
           (style == TitleBarStyle::Normal ? QStringLiteral("normal") : QStringLiteral("hidden")) +
               (windowButtonVisibility ? QString() : QStringLiteral(" nobuttons")));
    m_titleBarStyle = style;
}

void RecordingWindowManager::show()
{
    record(QStringLiteral("show"));
    if (!m_visible) {
        m_visible = true;
        Q_EMIT shown();
    }
}

void RecordingWindowManager::hide()
{
    record(QStringLiteral("hide"));
    if (m_visible) {
        m_visible = false;
        // Focus is given up before hidden() is emitted, and listeners to blurred() already find
        // the window invisible.
        if (m_focused) {
            m_focused = false;
            Q_EMIT blurred();
        }
        Q_EMIT hidden();
    }
}

void RecordingWindowManager::focus()
{
    record(QStringLiteral("focus"));
    // Focusing a hidden or already focused window is recorded but changes nothing.
    if (m_visible && !m_focused) {
        m_focused = true;
        Q_EMIT focused();
    }
}

void RecordingWindowManager::setSkipTaskbar(bool skip)
{
    // Recorded even when the value stays the same, so repeated calls show in the list.
    record(QStringLiteral("setSkipTaskbar"), flagText(skip));
    m_skipTaskbar = skip;
}

void RecordingWindowManager::setAlwaysOnTop(bool onTop)
{
    record(QStringLiteral("setAlwaysOnTop"), flagText(onTop));
    m_alwaysOnTop = onTop;
}

void RecordingWindowManager::setPreventClose(bool prevent)
{
    record(QStringLiteral("setPreventClose"), flagText(prevent));
    m_preventClose = prevent;
}

} // namespace zara
