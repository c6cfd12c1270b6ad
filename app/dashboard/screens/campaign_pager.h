#pragma once

#include <QPointF>
#include <QWidget>
#include <functional>

namespace zara {
class ClockAnimation;
}

namespace zara::dashboard {

// A horizontal page view: one page fills the view; a sideways drag anywhere on a page moves the
// pages with the pointer (with resistance past the first and last page) and, on release, settles
// on the next or previous page when it went a fifth of the width, else back; a horizontal wheel
// turns one page per notch. Page changes animate with an ease-in-out curve. A drag never taps the
// buttons it started on.
class CampaignPager final : public QWidget
{
public:
    explicit CampaignPager(QWidget *parent = nullptr);
    ~CampaignPager() override;

    // Adds a page at the end; its widgets join the drag.
    void addPage(QWidget *page);
    int count() const { return int(m_pages.size()); }
    QWidget *page(int index) const;
    // The position in pages (fractional while moving) and the nearest page.
    double position() const { return m_position; }
    int currentPage() const { return m_reported; }
    bool isDragging() const { return m_dragging; }
    bool isAnimating() const;

    void animateToPage(int index, int durationMs);
    // Shows a page at once.
    void jumpToPage(int index);
    // Called whenever the nearest page changes (drag, wheel or animation).
    void setOnPageChanged(std::function<void(int)> onPageChanged);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void setPosition(double position);
    void placePages();
    void settle();

    QList<QWidget *> m_pages;
    double m_position = 0;
    int m_reported = 0;
    std::function<void(int)> m_onPageChanged;
    ClockAnimation *m_animation;
    double m_animationFrom = 0;
    double m_animationTo = 0;
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressAt;
    double m_dragFrom = 0;
    int m_wheel = 0;
};

} // namespace zara::dashboard
