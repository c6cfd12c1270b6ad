#pragma once

#include "data/record/record.h"

namespace zara::tasks {
ZARA_RECORD_NAMESPACE;

// One row of the user's to-do list; the times are shown as the server wrote them.
struct TodoItem
{
    int id = 0;
    QString content;
    QString objectType;
    int timeStep = 0;
    QString beginTime;
    QString endTime;

    static constexpr auto fields()
    {
        return recordTable("TodoItem", ZARA_FIELD(TodoItem, id, "id_todo"),
                           ZARA_FIELD(TodoItem, content, "content"),
                           ZARA_FIELD(TodoItem, objectType, "object_type"),
                           ZARA_FIELD(TodoItem, timeStep, "time_step"),
                           ZARA_FIELD(TodoItem, beginTime, "begin_time"),
                           ZARA_FIELD(TodoItem, endTime, "end_time"));
    }
};

} // namespace zara::tasks
