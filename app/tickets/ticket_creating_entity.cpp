/*
 * Flattens a new ticket into multipart fields: the customer first, then the ticket's own values,
 * then followers and files. Each text field is added even when its value is missing, so the set of
 * text names does not vary between requests.
 */
#include "tickets/ticket_creating_entity.h"

#include "data/common/follower_file_parts.h"
#include "tickets/ticket_form_parts.h"

namespace zara::tickets {

MultipartForm TicketCreatingEntity::toFormData() const
{
    using Parts = TicketFormParts;
    MultipartForm form;
    form.addField(QStringLiteral("id_customer"), QString::number(customer.id));
    // Only the first number is sent; first() needs a non-empty list, hence the check.
    form.addField(QStringLiteral("customer_phone"),
                  customer.phone.isEmpty() ? QString() : customer.phone.first());
    form.addField(QStringLiteral("customer_name"), customer.name);
    form.addField(QStringLiteral("customer_address"), customer.address);
    form.addField(QStringLiteral("name"), name);
    // An unset id goes out as an empty part, while an id set to 0 goes out as "0".
    form.addField(QStringLiteral("id_type"), Parts::idText(idType));
    form.addField(QStringLiteral("id_service_category"), Parts::idText(idServiceCategory));
    form.addField(QStringLiteral("id_related"), Parts::idText(idRelated));
    form.addField(QStringLiteral("id_service_reason"), Parts::idText(idServiceReason));
    form.addField(QStringLiteral("id_process_unit"), Parts::idText(idProcessUnit));
    form.addField(QStringLiteral("id_owner"), Parts::idText(idOwner));
    form.addField(QStringLiteral("date_due"), dateDue);
    form.addField(QStringLiteral("date_appoint"), dateAppoint);
    form.addField(QStringLiteral("content"), content);
    form.addField(QStringLiteral("id_priority"), Parts::idText(idPriority));
    form.addField(QStringLiteral("id_contact_channel"), Parts::idText(idContactChannel));
    form.addField(QStringLiteral("id_status"), Parts::idText(idStatus));
    form.addField(QStringLiteral("solution"), solution);
    form.addField(QStringLiteral("is_base64"), QStringLiteral("0"));
    // This step can throw on an unreadable file; form is a local, so no partial body reaches the
    // caller.
    addFollowerAndFileParts(form, idFollowers, files, images);
    return form;
}

} // namespace zara::tickets
