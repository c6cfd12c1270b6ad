// The task feature's own records: numbers from any JSON number, defaults for missing keys, the
// to-do paging record's own defaults and its next and prev kept as sent.
#include "data/record/record.h"
#include "tasks/models/task_calendar.h"
#include "tasks/models/todo_model.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::tasks;
using nlohmann::json;

TEST(TaskCalendarRecord, ReadsRealsAsIntegersAndRoundTrips)
{
    // One value of each kind: an integer, a real for an integer field, a null for a text, and a
    // missing key (taskDuration), which reads as 0.
    const auto task = fromJson<TaskCalendar>(json{{"id", 7}, {"status", 3.0}, {"name", nullptr}});
    EXPECT_EQ(task.id, 7);
    EXPECT_EQ(task.status, 3);
    EXPECT_EQ(task.name, "");
    EXPECT_EQ(task.taskDuration, 0);
    EXPECT_EQ(fromJson<TaskCalendar>(toJson(task)), task);
    // Ten keys are written although three were read, so defaults are written out and not skipped.
    EXPECT_EQ(toJson(task).size(), 10u);
    EXPECT_TRUE(toText(task).startsWith("TaskCalendar(id: 7, name: , startAt: , "))
        << toText(task).toStdString();
}

TEST(TodoRecords, AnEmptyAnswerIsTheEmptyPageAndNextIsKeptAsSent)
{
    // An empty object must give usable paging values, page 1 of 1 with 20 rows, and not zeros.
    // next stays null.
    const auto empty = fromJson<TodoModel>(json::object());
    EXPECT_EQ(empty, TodoModel{});
    EXPECT_EQ(empty.meta.page, 1);
    EXPECT_EQ(empty.meta.totalPage, 1);
    EXPECT_EQ(empty.meta.pageSize, 20);
    EXPECT_TRUE(empty.meta.next.is_null());

    // next is a number and prev a text on purpose: both are held as raw JSON, so their types
    // survive, while total is read as an integer from 31.0.
    const json body = {{"meta", {{"next", 2}, {"prev", "p1"}, {"total", 31.0}}},
                       {"data", {{{"id_todo", 12.0}, {"object_type", "task"}}}}};
    const auto page = fromJson<TodoModel>(body);
    EXPECT_EQ(page.meta.next, json(2));
    EXPECT_EQ(page.meta.prev, json("p1"));
    EXPECT_EQ(page.meta.total, 31);
    ASSERT_EQ(page.data.size(), 1);
    EXPECT_EQ(page.data.first().id, 12);
    EXPECT_EQ(page.data.first().objectType, "task");
    EXPECT_EQ(fromJson<TodoModel>(toJson(page)), page);
    const json written = toJson(page.data.first());
    // The row was read from two keys, yet the missing ones are written too, under the backend's
    // names: the field id goes out as id_todo.
    for (const char *key :
         {"id_todo", "content", "object_type", "time_step", "begin_time", "end_time"})
        EXPECT_TRUE(written.contains(key)) << key;
}
