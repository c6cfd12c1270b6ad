#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace zara {
class AppStatus;
}

namespace zara::chatting {

// Tells when a page gains the focus: it is shown while the program is in the foreground, or the
// program comes back to the foreground while the page is visible. Without a status the program
// counts as being in the foreground.
class PageFocusDetector final : public QObject
{
    Q_OBJECT
public:
    PageFocusDetector(QWidget *page, AppStatus *status, std::function<void()> onFocus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inForeground() const;

    QPointer<QWidget> m_page;
    QPointer<AppStatus> m_status;
    std::function<void()> m_onFocus;
};

} // namespace zara::chatting
