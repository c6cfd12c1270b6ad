#pragma once

#include "platform/http/multipart_form.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zara::tasks {

// The request value of processing or editing a task. Processing fills only id, status,
// content, duration and the files; editing fills the rest as well.
struct TaskUpdatingEntity
{
    int id = -1;
    int idStatus = -1;
    QString content;
    std::optional<QString> duration;
    QStringList files;
    QStringList images;
    std::optional<QString> name;
    std::optional<int> idReceiver;
    std::optional<QList<int>> idFollowers;
    std::optional<int> idPriority;
    std::optional<int> idTaskGroup;
    std::optional<bool> isOvertime;

    // The multipart body of POST "/v2/task/process": the nine text parts (a value that is none as
    // an empty part), one "id_followers[]" per follower only when the list is given, then the
    // file and image parts. Throws when a file cannot be read.
    MultipartForm toFormData() const;

    friend bool operator==(const TaskUpdatingEntity &, const TaskUpdatingEntity &) = default;
};

} // namespace zara::tasks
