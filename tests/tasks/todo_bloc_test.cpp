// The to-do list over the real repository and the fake backend: pages asked for 0, 1, 2, each
// replacing the rows; the end of paging; failures; and answers of an older generation dropped.
#include "tasks/task_backend_test.h"
#include "tasks/todo_bloc.h"

using namespace zara;
using namespace zara::tasks;
using namespace zara::test;
using nlohmann::json;

namespace {

// Page n answers one row with id 100 + n; pages below last have a next page. failPage answers
// 500; slowPage answers after a pause.
struct TodoPages
{
    int last = 2;
    // Pages start at 0, so -1 matches no request and leaves the failure and the pause off by
    // default.
    int failPage = -1;
    int slowPage = -1;

    FakeResponse operator()(const CapturedRequest &request) const
    {
        // The text after the first equals sign is the page, so page=2 gives 2. This relies on page
        // being the sole query parameter.
        const int page = QString::fromLatin1(request.rawQuery).section('=', 1).toInt();
        if (page == failPage)
            return FakeResponse::json({{"message", "down"}}, 500);
        json meta = {{"page", page}};
        // The last page has no next key at all, which is what ends the paging: with last at 2,
        // pages 0 and 1 name a next page and page 2 does not.
        if (page < last)
            meta["next"] = page + 1;
        FakeResponse answer = FakeResponse::json(
            {{"meta", meta}, {"data", {{{"id_todo", 100 + page}, {"content", "row"}}}}});
        if (page == slowPage)
            answer.after(400);
        return answer;
    }
};

class TodoBlocTest : public TaskBackendTest
{
protected:
    std::shared_ptr<TodoBloc> makeBloc(TodoPages pages)
    {
        backend.on("GET", "/apiv2/v2/to-do/index", FakeBackend::Handler(pages));
        auto bloc = std::make_shared<TodoBloc>(todoRepository);
        recorder.follow(*bloc);
        return bloc;
    }

    QByteArrayList queries() const
    {
        QByteArrayList list;
        for (const CapturedRequest &request : backend.requests())
            list << request.rawQuery;
        return list;
    }

    // Gives -1 for a state without rows, so a check for a row id fails cleanly instead of reading
    // from an empty list.
    static int firstRowOf(const TodoState &state)
    {
        const TodoData &data = todoDataOf(state);
        return data.page.data.isEmpty() ? -1 : data.page.data.first().id;
    }

    StateRecorder<TodoBloc> recorder;
};

} // namespace

TEST_F(TodoBlocTest, PagesGoZeroOneTwoEachReplacingTheRowsUntilNoNext)
{
    auto bloc = makeBloc({});
    bloc->add(FetchTodo{1});
    spin(50);
    EXPECT_TRUE(recorder.states.empty()) << "a next page before any load changes nothing";

    bloc->add(FetchTodo{0});
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_TRUE(std::holds_alternative<TodoLoading>(recorder.states[0]));
    // The event asks for 3 both times, yet pages 1 and 2 are requested: for a next page the bloc
    // counts on from its current page and does not use the number. A next page adds one state,
    // with no loading state before it, hence 2 + page.
    for (int page = 1; page <= 2; ++page) {
        bloc->add(FetchTodo{3});
        ASSERT_TRUE(recorder.waitFor(2 + page));
    }
    EXPECT_EQ(queries(), (QByteArrayList{"page=0", "page=1", "page=2"}));
    for (int page = 0; page <= 2; ++page) {
        SCOPED_TRACE(page);
        // Index 0 is the loading state, so page n is found at 1 + n.
        const TodoState &state = recorder.states[1 + page];
        ASSERT_TRUE(std::holds_alternative<TodoLoaded>(state));
        EXPECT_EQ(todoDataOf(state).currentPage, page);
        EXPECT_EQ(todoDataOf(state).page.data.size(), 1) << "the rows are replaced";
        EXPECT_EQ(firstRowOf(state), 100 + page);
        EXPECT_EQ(todoDataOf(state).hasReachedMax, page == 2);
    }
    // Page 2 had no next page, so this event must neither emit a state nor reach the backend; both
    // counts are checked after a fixed wait.
    bloc->add(FetchTodo{4});
    spin(100);
    EXPECT_EQ(recorder.states.size(), 4u) << "nothing after the last page";
    EXPECT_EQ(backend.requests().size(), 3);
}

TEST_F(TodoBlocTest, FailuresEndInTheErrorAndOnlyAReloadLeavesIt)
{
    TodoPages pages;
    pages.failPage = 1;
    auto bloc = makeBloc(pages);
    bloc->add(FetchTodo{0});
    ASSERT_TRUE(recorder.waitFor(2));
    bloc->add(FetchTodo{1});
    ASSERT_TRUE(recorder.waitFor(3));
    const auto *error = std::get_if<TodoError>(&recorder.states[2]);
    ASSERT_TRUE(error);
    EXPECT_EQ(firstRowOf(*error), 100) << "the rows on show are kept";
    // The page number stays at the last page that loaded, not at the one that failed.
    EXPECT_EQ(error->currentPage, 0);
    EXPECT_FALSE(error->message.isEmpty());
    // The error state blocks further pages, so the count stays at the two requests made before,
    // page 0 and the failed page 1.
    bloc->add(FetchTodo{1});
    spin(100);
    EXPECT_EQ(backend.requests().size(), 2) << "no next page from the error";

    pages.failPage = 0;
    backend.on("GET", "/apiv2/v2/to-do/index", FakeBackend::Handler(pages));
    bloc->add(FetchTodo{0});
    // A reload emits its own loading state first, so the error is the fifth state. This differs
    // from the failed next page above, which went straight to the error.
    ASSERT_TRUE(recorder.waitFor(5));
    ASSERT_TRUE(std::holds_alternative<TodoError>(recorder.states[4]));
    EXPECT_EQ(todoDataOf(recorder.states[4]), TodoData{}) << "a failed reload shows no rows";
}

TEST_F(TodoBlocTest, AnAnswerOfAnOlderGenerationIsDropped)
{
    TodoPages pages;
    pages.slowPage = 1;
    auto bloc = makeBloc(pages);
    bloc->add(FetchTodo{0});
    ASSERT_TRUE(recorder.waitFor(2));
    bloc->add(FetchTodo{1});
    // The slow request has to be at the backend before the reload is added; otherwise the reload
    // might overtake it and no old answer would be under way.
    ASSERT_TRUE(backend.waitForRequests(2));
    bloc->add(FetchTodo{0});
    ASSERT_TRUE(recorder.waitFor(4));
    // The answer must really have been sent, and the loop given time to deliver it, before the
    // count is checked. Without both waits the test would pass merely because the 400 ms pause was
    // not over.
    ASSERT_TRUE(backend.waitUntilAnswered()); // the slow page 1 of the old list
    spin(100);
    ASSERT_EQ(recorder.states.size(), 4u) << "the slow page 1 of the old list is dropped";
    EXPECT_EQ(todoDataOf(recorder.states[3]).currentPage, 0);
    EXPECT_EQ(firstRowOf(recorder.states[3]), 100);

    bloc->add(FetchTodo{1});
    // The fourth request is page 1 again, still slow: the earlier ones were page 0, the dropped
    // page 1 and the reload of page 0.
    ASSERT_TRUE(backend.waitForRequests(4));
    bloc->add(ResetTodo{});
    ASSERT_TRUE(backend.waitUntilAnswered()); // the page that was under way
    spin(100);
    // Had the late page been accepted, it would have replaced the initial state with a loaded one.
    ASSERT_TRUE(std::holds_alternative<TodoInitial>(bloc->state()))
        << "a reset drops the page under way";
}
