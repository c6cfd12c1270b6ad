#pragma once

#include "tasks/models/todo_item.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPropertyAnimation;

namespace zara::tasks {

// One row of the to-do table: its number, the type pill and the content on one line; open, a
// grey panel below with the whole content, the start and the finish. Tapping the pill or the
// content reports the row's position.
class TodoDetail final : public QWidget
{
    Q_OBJECT
public:
    TodoDetail(const TodoItem &item, int number, bool expanded, std::function<void(int)> onTap,
               RelativeUnit sx, RelativeUnit sy, QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    // Opens with the animation or closes at once.
    void setExpanded(bool expanded);
    QWidget *panel() const { return m_panel; }
    QLabel *typeLabel() const { return m_type; }
    QLabel *contentLabel() const { return m_content; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void elide();

    TodoItem m_item;
    int m_number;
    bool m_expanded;
    std::function<void(int)> m_onTap;
    QLabel *m_type;
    QLabel *m_content;
    QWidget *m_panel;
    QPropertyAnimation *m_opening = nullptr;
};

} // namespace zara::tasks
