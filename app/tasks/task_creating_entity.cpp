/*
 * Turns a new task into the multipart body of its creation request: the eight text parts first,
 * then followers, files and images through the helper that task updates use as well.
 */
#include "tasks/task_creating_entity.h"

#include "data/common/follower_file_parts.h"
#include "tasks/task_form_parts.h"

namespace zara::tasks {

MultipartForm TaskCreatingEntity::toFormData() const
{
    using Parts = TaskFormParts;
    MultipartForm form;
    // An id left at its default still goes out, as the text "-1".
    form.addField(QStringLiteral("id_customer"), QString::number(idCustomer));
    form.addField(QStringLiteral("id_feedback"), QString::number(idFeedback));
    form.addField(QStringLiteral("id_receiver"), QString::number(idReceiver));
    form.addField(QStringLiteral("id_priority"), QString::number(idPriority));
    form.addField(QStringLiteral("id_task_group"), QString::number(idTaskGroup));
    form.addField(QStringLiteral("note"), note.value_or(QString()));
    form.addField(QStringLiteral("name"), name);
    form.addField(QStringLiteral("is_overtime"), Parts::flagText(isOvertime));
    addFollowerAndFileParts(form, idFollowers, files, images);
    return form;
}

} // namespace zara::tasks
