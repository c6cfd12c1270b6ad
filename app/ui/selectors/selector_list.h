#pragma once

#include "ui/sizing/relative_unit.h"

#include <QScrollArea>
#include <functional>
#include <vector>

namespace zara {

// The rows of a search selector, drawn rather than made of widgets so that long option lists
// stay quick: a rounded card per row (white, lighter when not selected) with the one-line text
// and a check mark, a scroll bar that is always shown, and free space under the last row. A
// click on a row calls onTap with its index.
class SelectorList final : public QScrollArea
{
    Q_OBJECT
public:
    struct Row
    {
        QString text;
        bool selected = false;
        QString subtitle; // people rows: the user name under the name
        QString avatar;   // people rows: the avatar's text
    };

    // people: rows of users (avatar, name over user name, rounder cards, no scroll bar).
    SelectorList(RelativeUnit sy, RelativeUnit sx, std::function<void(int)> onTap,
                 bool people = false, QWidget *parent = nullptr);

    void setRows(std::vector<Row> rows);
    const std::vector<Row> &rows() const { return m_rows; }
    void setBottomSpace(int space);

    // Where row index is drawn now, in viewport coordinates.
    QRect rowRect(int index) const;
    int rowHeight() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateRange();

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    std::function<void(int)> m_onTap;
    std::vector<Row> m_rows;
    int m_bottomSpace = 0;
    bool m_people = false;
    int m_pressed = -1;
    mutable int m_rowHeight = 0;
};

} // namespace zara
