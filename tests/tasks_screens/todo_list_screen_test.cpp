// The to-do card as a person uses it, over the real TodoBloc and the fake backend: the first page
// on show, scrolling near the end replacing the rows with the next page, one open row at a time,
// the error view and its Reload, the empty list, and a screenshot.
#include "support/screenshots.h"
#include "tasks/screens/todo_detail.h"
#include "tasks/screens/todo_list_screen.h"
#include "tasks/screens/todo_list_screen_horizontal.h"
#include "tasks/task_backend_test.h"
#include "tasks/todo_bloc.h"
#include "ui/buttons/box_button.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

using namespace zara;
using namespace zara::tasks;
using namespace zara::test;
using nlohmann::json;

namespace {

const char *const kTodoPath = "/apiv2/v2/to-do/index";

// Page p holds rows 25 rows (the first without a type); pages below last have a next page.
FakeResponse todoPage(const CapturedRequest &request, int rows, int last)
{
    // Takes the text after the first equals sign, so "page=2" gives 2. This works only while page
    // is the sole parameter: a second one would leave "2&..." and toInt would return 0.
    const int page = QString::fromLatin1(request.rawQuery).section('=', 1).toInt();
    json data = json::array();
    for (int i = 0; i < rows; ++i) {
        // Ids stay distinct across pages while a page has at most 100 rows: page 1 with 25 rows
        // holds 100 to 124.
        data.push_back({{"id_todo", page * 100 + i},
                        {"object_type", i == 0 ? "" : "Công việc"},
                        {"content", QStringLiteral("Trang %1 việc %2: gọi lại khách hàng")
                                        .arg(page)
                                        .arg(i + 1)
                                        .toStdString()},
                        {"begin_time", "2026-12-17 08:00"},
                        {"end_time", "2026-12-17 17:30"}});
    }
    json meta = {{"page", page}};
    // The last page leaves "next" out altogether. With last = 2, page 0 names 1, page 1 names 2
    // and page 2 names nothing; with last = 0 there is a single page.
    if (page < last)
        meta["next"] = page + 1;
    return FakeResponse::json({{"meta", meta}, {"data", data}});
}

class TodoListScreenTest : public TaskBackendTest
{
protected:
    void serve(int rows, int last = 2)
    {
        backend.on("GET", kTodoPath, [rows, last](const CapturedRequest &request) {
            return todoPage(request, rows, last);
        });
    }

    TodoListScreen *makeScreen(bool horizontal = false)
    {
        // Assigning the new window deletes the previous one together with the screen inside it, so
        // a pointer from an earlier call must not be used afterwards. The bloc is shared by both
        // screens and keeps its state.
        window = std::make_unique<QWidget>();
        window->resize(560, 800);
        auto *layout = new QVBoxLayout(window.get());
        TodoListScreen *screen = horizontal
                                     ? new TodoListScreenHorizontal({}, {}, bloc, window.get())
                                     : new TodoListScreen({}, {}, bloc, window.get());
        layout->addWidget(screen);
        // The stretch takes the spare height, leaving the ordinary card at its own size at the
        // top. The horizontal card gets none, so it can fill the window.
        if (!horizontal)
            layout->addStretch(1);
        window->show();
        return screen;
    }

    static QList<TodoDetail *> rowsOf(const TodoListScreen *screen)
    {
        // The tests index this list as the order on screen, so they depend on rows being children
        // in the order they are shown.
        return screen->findChildren<TodoDetail *>();
    }

    static QString firstContent(const TodoListScreen *screen)
    {
        const auto rows = rowsOf(screen);
        // An empty string stands for no rows, which lets a test poll this while the rows are being
        // swapped.
        return rows.isEmpty() ? QString() : rows.first()->contentLabel()->text();
    }

    QByteArrayList queries() const
    {
        QByteArrayList list;
        // Requests are not filtered by path, so a stray request to another address would also
        // break the comparisons.
        for (const CapturedRequest &request : backend.requests())
            list << request.rawQuery;
        return list;
    }

    static void tap(QWidget *widget)
    {
        // Both events are sent straight to the widget and handled before this returns, so a test
        // can check the outcome on its next line. The release carries NoButton as its held
        // buttons, since nothing is down by then.
        const QPointF at = QRectF(widget->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }

    // Members are destroyed in reverse order, so the window and its screen go before this
    // reference to the bloc is dropped.
    std::shared_ptr<TodoBloc> bloc = std::make_shared<TodoBloc>(todoRepository);
    std::unique_ptr<QWidget> window;
};

} // namespace

TEST_F(TodoListScreenTest, ScrollingNearTheEndReplacesTheRowsWithTheNextPage)
{
    serve(25);
    TodoListScreen *screen = makeScreen();
    ASSERT_TRUE(waitUntil([&] { return rowsOf(screen).size() == 25; }));
    // Gives an unwanted second request time to appear before the list of queries is compared.
    spin(50);
    EXPECT_EQ(queries(), QByteArrayList{"page=0"});
    // The window is 800 high, and 0.3 of that is 240.
    EXPECT_EQ(screen->list()->height(), 240) << "30 % of the window";
    EXPECT_TRUE(firstContent(screen).startsWith("Trang 0 việc 1"))
        << firstContent(screen).toStdString();
    EXPECT_EQ(rowsOf(screen).first()->findChild<QLabel *>("TodoNumber")->text(), "1. ");
    // Row 0 was served with an empty object_type and shows the fallback text; row 1 shows the type
    // it was given.
    EXPECT_EQ(rowsOf(screen).first()->typeLabel()->text(), "Không xác định");
    EXPECT_EQ(rowsOf(screen)[1]->typeLabel()->text(), "Công việc");

    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        // Fresh rows need a layout pass before the bar has a range. Setting the value to a maximum
        // of 0 would scroll nowhere and ask for nothing.
        ASSERT_TRUE(waitUntil([&] { return screen->list()->verticalScrollBar()->maximum() > 0; }));
        QScrollBar *bar = screen->list()->verticalScrollBar();
        bar->setValue(bar->maximum());
        ASSERT_TRUE(waitUntil([&] {
            return firstContent(screen).startsWith(QStringLiteral("Trang %1 ").arg(page));
        }));
        // Integer division makes this 2 + 1 = 3 on both passes, though the requests go to pages 1
        // and 2. The number follows from the rows on show and is not the page that gets requested.
        EXPECT_EQ(screen->lastPageAsked(), 3) << "25 rows on show ask with 25 / 10 + 1";
        EXPECT_EQ(rowsOf(screen).size(), 25) << "the rows are replaced, not appended";
        EXPECT_EQ(rowsOf(screen).first()->findChild<QLabel *>("TodoNumber")->text(), "1. ");
    }
    QScrollBar *bar = screen->list()->verticalScrollBar();
    bar->setValue(bar->maximum());
    // Page 2 came without "next", so the wait is there to let a mistaken fourth request turn up.
    spin(200);
    EXPECT_EQ(queries(), (QByteArrayList{"page=0", "page=1", "page=2"}))
        << "nothing after the last page";
}

TEST_F(TodoListScreenTest, OneRowIsOpenAtATimeAndTheOpenOneClosesOnItsTap)
{
    // A single page of three rows keeps paging out of this test.
    serve(3, 0);
    TodoListScreen *screen = makeScreen();
    // Rows put into a card on screen show a moment after they are made.
    ASSERT_TRUE(waitUntil([&] {
        const auto shown = rowsOf(screen);
        return shown.size() == 3 && std::all_of(shown.begin(), shown.end(),
                                                [](QWidget *row) { return row->isVisible(); });
    }));
    auto rows = rowsOf(screen);
    EXPECT_FALSE(rows[0]->panel()->isVisible());
    // The tap lands on a label inside the row, so the row has to react to clicks on its children
    // as well.
    tap(rows[0]->contentLabel());
    EXPECT_EQ(screen->expanded(), 0);
    EXPECT_TRUE(rows[0]->panel()->isVisible());
    const auto values = rows[0]->panel()->findChildren<QLabel *>("TodoDetailValue");
    ASSERT_EQ(values.size(), 3);
    EXPECT_TRUE(values[0]->text().startsWith("Trang 0 việc 1"));
    EXPECT_EQ(values[1]->text(), "2026-12-17 08:00");
    EXPECT_EQ(values[2]->text(), "2026-12-17 17:30");

    // One tap has two effects: row 2 opens and row 0, still open, closes.
    tap(rows[2]->typeLabel());
    EXPECT_EQ(screen->expanded(), 2);
    EXPECT_FALSE(rows[0]->panel()->isVisible());
    EXPECT_TRUE(rows[2]->panel()->isVisible());
    tap(rows[2]->contentLabel());
    // No value means that no row is open, which is distinct from index 0.
    EXPECT_EQ(screen->expanded(), std::nullopt);
    EXPECT_FALSE(rows[2]->panel()->isVisible());
}

TEST_F(TodoListScreenTest, AFailureShowsTheErrorViewAndReloadLoadsAgain)
{
    backend.on("GET", kTodoPath, FakeResponse::json({{"message", "down"}}, 500));
    TodoListScreen *screen = makeScreen();
    ASSERT_TRUE(waitUntil([&] { return screen->findChild<QWidget *>("TodoError") != nullptr; }));
    EXPECT_EQ(screen->findChild<QWidget *>("TodoProgress"), nullptr) << "no endless spinner";
    auto *reload = screen->findChild<BoxButton *>("TodoReload");
    ASSERT_TRUE(reload);
    EXPECT_EQ(reload->options().label, "Reload");
    saveScreenshot(window.get(), QStringLiteral("todo_list_screen_error"));

    // The good answer has to be in place before the tap, since the tap triggers the request. An
    // object with neither "meta" nor "data" must be taken as an empty list, not as an error.
    backend.on("GET", kTodoPath, FakeResponse::json(json::object()));
    tap(reload);
    ASSERT_TRUE(waitUntil([&] { return screen->findChild<QLabel *>("TodoEmpty") != nullptr; }));
    EXPECT_EQ(screen->findChild<QLabel *>("TodoEmpty")->text(), "No data");
    // Reload asks for page 0 again instead of moving on to page 1.
    EXPECT_EQ(queries(), (QByteArrayList{"page=0", "page=0"}));
}

TEST_F(TodoListScreenTest, ScreenshotsOfTheToDoTable)
{
    serve(6, 0);
    TodoListScreen *screen = makeScreen();
    ASSERT_TRUE(waitUntil([&] { return rowsOf(screen).size() == 6; }));
    tap(rowsOf(screen)[1]->contentLabel());
    spin(500);
    saveScreenshot(window.get(), QStringLiteral("todo_list_screen"));

    // The second card shows the rows loaded so far, then loads them again: its list is there
    // once that answer is in.
    TodoListScreen *wide = makeScreen(true);
    // From here only wide may be used: screen went away with the window that makeScreen replaced.
    ASSERT_TRUE(backend.waitUntilQuiet());
    // list() can be null while the card is loading, so it is tested before the rows are counted.
    ASSERT_TRUE(waitUntil([&] { return wide->list() && rowsOf(wide).size() == 6; }));
    spin(50);
    EXPECT_GT(wide->list()->height(), 600) << "the wide card's list fills the card";
    saveScreenshot(window.get(), QStringLiteral("todo_list_screen_horizontal"));
}
