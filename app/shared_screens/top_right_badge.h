#pragma once

#include <QRgb>
#include <QWidget>

namespace zara {

// A count bubble over the top-right corner of a child view (the bell): a circle with the count,
// "99+" above 99; nothing over the child when the count is 0 or less.
class TopRightBadge final : public QWidget
{
public:
    TopRightBadge(QWidget *child, int count, QRgb colour, QWidget *parent = nullptr);

    void setCount(int count);
    int count() const { return m_count; }
    QWidget *child() const { return m_child; }

    // The bubble's text for a count: "99+" above 99, the count in digits above 0, else empty.
    static QString bubbleText(int count);

    // The bubble (hidden for a count of 0 or less).
    QWidget *bubble() const { return m_bubble; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_child;
    QWidget *m_bubble;
    int m_count;
};

} // namespace zara
