#pragma once

#include "tasks/todo_state.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace zara::tasks {

class TodoBloc;

// The home page's to-do card: the title, the table header and the rows of the page that
// TodoBloc shows, at most one of them open. It asks for the list's first page when it first
// appears and for the next one when the list is scrolled near its end; a failure shows an error
// view whose Reload asks again. The bloc is the one given, else the one of the nearest provider
// scope.
class TodoListScreen : public QWidget
{
public:
    TodoListScreen(RelativeUnit sx, RelativeUnit sy, std::shared_ptr<TodoBloc> bloc = nullptr,
                   QWidget *parent = nullptr);
    ~TodoListScreen() override;

    // The row open now, by position; none when all are closed.
    std::optional<int> expanded() const { return m_expanded; }
    // The scrolling list of rows; null unless rows are shown.
    QScrollArea *list() const { return m_list; }
    QWidget *body() const { return m_body; }
    // The number the card last sent to ask for the next page; 0 before any.
    int lastPageAsked() const { return m_lastAsked; }

protected:
    // fill: the card takes the height its parent gives and its list all that remains.
    TodoListScreen(RelativeUnit sx, RelativeUnit sy, std::shared_ptr<TodoBloc> bloc, bool fill,
                   QWidget *parent);

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    QWidget *buildRows(const TodoData &data);
    QWidget *buildError();
    void toggle(int position);
    void scrolled(int value);
    void fitList();

    RelativeUnit m_sx;
    RelativeUnit m_sy;
    std::shared_ptr<TodoBloc> m_bloc;
    bool m_fill;
    bool m_started = false;
    std::optional<int> m_expanded;
    QLabel *m_title;
    QLabel *m_typeTitle;
    QLabel *m_contentTitle;
    QVBoxLayout *m_panel;
    QWidget *m_body = nullptr;
    QScrollArea *m_list = nullptr;
    int m_rowsShown = 0;
    int m_lastAsked = 0;
};

} // namespace zara::tasks
