/*
 * Writes a ticket edit as multipart fields, in a fixed order: the text parts first, then
 * followers, files and images. Every text part is written whether or not its value is set, so the
 * set of names does not depend on the input.
 */
#include "tickets/ticket_updating_entity.h"

#include "data/common/follower_file_parts.h"
#include "tickets/ticket_form_parts.h"

namespace zara::tickets {

MultipartForm TicketUpdatingEntity::toFormData() const
{
    using Parts = TicketFormParts;
    MultipartForm form;
    // These five ids are plain ints, so one left at its default goes out as the text "-1", not as
    // an empty part.
    form.addField(QStringLiteral("id_feedback"), QString::number(idFeedback));
    form.addField(QStringLiteral("id_process_unit"), QString::number(idProcessUnit));
    form.addField(QStringLiteral("id_owner"), QString::number(idOwner));
    form.addField(QStringLiteral("id_status"), QString::number(idStatus));
    form.addField(QStringLiteral("id_priority"), QString::number(idPriority));
    form.addField(QStringLiteral("date_appoint"), dateAppoint);
    form.addField(QStringLiteral("date_due"), dateDue);
    form.addField(QStringLiteral("solution"), solution);
    // An absent content and an empty one give the same empty part.
    form.addField(QStringLiteral("content"), content.value_or(QString()));
    form.addField(QStringLiteral("id_type"), Parts::idText(idType));
    form.addField(QStringLiteral("id_service_category"), Parts::idText(idServiceCategory));
    form.addField(QStringLiteral("id_related"), Parts::idText(idRelated));
    form.addField(QStringLiteral("name"), name.value_or(QString()));
    form.addField(QStringLiteral("id_contact_channel"), Parts::idText(idContactChannel));
    form.addField(QStringLiteral("is_base64"), QStringLiteral("0"));
    // Absent lists become empty ones and add no parts; this is the step that can throw on an
    // unreadable file.
    addFollowerAndFileParts(form, idFollowers.value_or(QList<int>()), files.value_or(QStringList()),
                            images.value_or(QStringList()));
    return form;
}

} // namespace zara::tickets
