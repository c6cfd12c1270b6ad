#pragma once

#include <QWidget>

class QLabel;

namespace zara::chatting {

// The collapsing frame shared by the message body views: the body is measured once, at the
// first width it is given; a body strictly taller than the collapsed height is overflowing and
// starts collapsed (clipped to that height, with a "see more" label, or a one-line summary when
// the view gives one), and a tap toggles between collapsed and expanded. Nothing is reset while
// the view exists: a later change of the body keeps the state of the first measurement.
class ExpandableBody : public QWidget
{
    Q_OBJECT
public:
    ~ExpandableBody() override;

    bool isMeasured() const { return m_measured; }
    bool isOverflowing() const { return m_overflowing; }
    bool isExpanded() const { return m_expanded; }
    int collapsedHeight() const { return m_collapsedHeight; }
    // The label under the body ("Xem thêm" / "Thu gọn"), empty when none is shown.
    QString labelText() const;
    QWidget *body() const { return m_body; }
    // The height the body is shown at (clipped while collapsed).
    int shownBodyHeight() const;

    // A tap on the view: toggles an overflowing body.
    void tap();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    ExpandableBody(int collapsedHeight, QWidget *parent);

    // Installs the body (once, from the subclass's constructor) and the label's look.
    void setBody(QWidget *body, const QFont &labelFont, QRgb labelColour, int labelGap);
    // The width the body is laid out at, given the view's width (a view may narrow it).
    virtual int bodyWidthFor(int width) const { return width; }
    // The one-line summary that replaces body and label while collapsed; none by default.
    virtual QWidget *collapsedLine() const { return nullptr; }
    // Called after every change of state, for the subclass's own parts.
    virtual void stateChanged() {}
    // The full height of the body at a width.
    int fullBodyHeight(int width) const;

    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void measure(int width);
    void refresh(bool stateChange);
    bool collapsed() const { return m_overflowing && !m_expanded; }

    int m_collapsedHeight;
    bool m_measured = false;
    bool m_overflowing = false;
    bool m_expanded = false;
    QWidget *m_clip = nullptr;
    QWidget *m_body = nullptr;
    QLabel *m_label = nullptr;
    int m_labelGap = 0;
    // The body's height at the last width asked, until the body's layout changes.
    mutable int m_cachedWidth = -1;
    mutable int m_cachedHeight = 0;
};

} // namespace zara::chatting
