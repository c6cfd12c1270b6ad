/*
 * Turns a task update into the multipart body of its request. Processing and editing write the
 * same nine text parts; an optional value that is unset goes out as an empty part and is not left
 * out.
 */
#include "tasks/task_updating_entity.h"

#include "data/common/follower_file_parts.h"
#include "tasks/task_form_parts.h"

namespace zara::tasks {

MultipartForm TaskUpdatingEntity::toFormData() const
{
    using Parts = TaskFormParts;
    MultipartForm form;
    form.addField(QStringLiteral("id"), QString::number(id));
    form.addField(QStringLiteral("id_status"), QString::number(idStatus));
    form.addField(QStringLiteral("content"), content);
    form.addField(QStringLiteral("duration"), duration.value_or(QString()));
    form.addField(QStringLiteral("name"), name.value_or(QString()));
    form.addField(QStringLiteral("id_receiver"), Parts::numberText(idReceiver));
    form.addField(QStringLiteral("id_priority"), Parts::numberText(idPriority));
    form.addField(QStringLiteral("id_task_group"), Parts::numberText(idTaskGroup));
    form.addField(QStringLiteral("is_overtime"), Parts::flagText(isOvertime));
    // A missing follower list is passed on as an empty one, so at this point the two cannot be
    // told apart.
    addFollowerAndFileParts(form, idFollowers.value_or(QList<int>()), files, images);
    return form;
}

} // namespace zara::tasks
