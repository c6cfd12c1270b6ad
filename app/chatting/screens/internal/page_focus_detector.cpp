/*
 * Calls one callback on two occasions: when the program itself shows the page while in the
 * foreground, and when the lifecycle changes to resumed while the page is visible. The page is
 * both the watched widget and the parent, so the detector is destroyed with it.
 */
#include "chatting/screens/internal/page_focus_detector.h"

#include "platform/lifecycle/app_status.h"

#include <QEvent>
#include <QWidget>

namespace zara::chatting {

PageFocusDetector::PageFocusDetector(QWidget *page, AppStatus *status,
                                     std::function<void()> onFocus)
    : QObject(page)
    , m_page(page)
    , m_status(status)
    , m_onFocus(std::move(onFocus))
{
    page->installEventFilter(this);
    if (status) {
        connect(status, &AppStatus::lifecycleChanged, this, [this](AppLifecycle state) {
            if (state == AppLifecycle::resumed && m_page && m_page->isVisible() && m_onFocus)
                m_onFocus();
        });
    }
}

bool PageFocusDetector::inForeground() const
{
    // A status destroyed later leaves the QPointer null, which counts as foreground too.
    return !m_status || m_status->lifecycle() == AppLifecycle::resumed;
}

bool PageFocusDetector::eventFilter(QObject *watched, QEvent *event)
{
    // A window shown again by the system comes with the program's return to the foreground.
    if (watched == m_page && event->type() == QEvent::Show && !event->spontaneous() &&
        inForeground() && m_onFocus)
        m_onFocus();
    return QObject::eventFilter(watched, event);
}

} // namespace zara::chatting
