#pragma once

#include "data/models/notification.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace zara {
class MyHtmlWidget;
} // namespace zara

namespace zara::notifications {

// One notification in the centre's list: its title on one line, its content as sanitised HTML
// with the send icon beside it, and the date with a check mark once read; a read card is drawn
// at half opacity, and a thin divider closes it. A tap anywhere calls onTap.
class NotificationCard final : public QWidget
{
    Q_OBJECT
public:
    NotificationCard(const Notification &notification, std::function<void()> onTap,
                     QWidget *parent = nullptr);

    const Notification &notification() const { return m_notification; }
    QLabel *titleLabel() const { return m_title; }
    MyHtmlWidget *content() const { return m_content; }
    QLabel *dateLabel() const { return m_date; }
    // Null while unread.
    QWidget *readMark() const { return m_check; }
    bool isDimmed() const;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Notification m_notification;
    std::function<void()> m_onTap;
    QLabel *m_title = nullptr;
    MyHtmlWidget *m_content = nullptr;
    QLabel *m_date = nullptr;
    QWidget *m_check = nullptr;
    bool m_dimmed = false;
};

} // namespace zara::notifications
