#pragma once

#include "platform/http/multipart_form.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zara::tasks {

// The request value of a new task, filled by the task creation form; files and images are local
// paths.
struct TaskCreatingEntity
{
    int idCustomer = -1;
    int idFeedback = -1;
    QString name;
    std::optional<QString> note;
    QStringList files;
    QStringList images;
    int idReceiver = -1;
    QList<int> idFollowers;
    int idPriority = -1;
    int idTaskGroup = -1;
    bool isOvertime = false;

    // The multipart body of POST "/v2/task/create": the eight text parts (a missing note as an
    // empty part), one "id_followers[]" per follower, then one "files[]" per file and one
    // "images[]" per image. Throws when a file cannot be read.
    MultipartForm toFormData() const;

    friend bool operator==(const TaskCreatingEntity &, const TaskCreatingEntity &) = default;
};

} // namespace zara::tasks
