#pragma once

#include "platform/bloc.h"
#include "tasks/task_items_state.h"

#include <memory>

namespace zara::tasks {

class TaskRepository;

// The task option lists that the task forms, the task filter and the ticket filter's assigner
// list pick from. Two loads close together run side by side and the later answer decides; a
// failed load keeps the lists held before it. Not persisted.
class TaskItemsBloc final : public Bloc<TaskItemsEvent, TaskItemsState>
{
public:
    explicit TaskItemsBloc(std::shared_ptr<TaskRepository> repository, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("TaskItemsBloc"); }

private:
    QCoro::Task<> getTaskItems();

    std::shared_ptr<TaskRepository> m_repository;
};

} // namespace zara::tasks
