#pragma once

#include "data/record/record.h"
#include "tasks/models/meta.h"
#include "tasks/models/todo_item.h"

namespace zara::tasks {
ZARA_RECORD_NAMESPACE;

// One page of the to-do list, read from the whole answer body (there is no envelope).
struct TodoModel
{
    Meta meta;
    QList<TodoItem> data;

    static constexpr auto fields()
    {
        return recordTable("TodoModel", ZARA_FIELD(TodoModel, meta, "meta"),
                           ZARA_FIELD(TodoModel, data, "data"));
    }
};

} // namespace zara::tasks
