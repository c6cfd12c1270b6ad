#pragma once

#include "data/models/customer.h"
#include "platform/http/multipart_form.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zara::tickets {

// The request value of a new ticket, filled by the new-ticket form with its chosen customer.
// Dates are the form's texts ("yyyy-MM-dd HH:mm", "" for none); files and images are local
// paths.
struct TicketCreatingEntity
{
    customers::Customer customer;
    QString name;
    std::optional<int> idType;
    std::optional<int> idServiceCategory;
    std::optional<int> idRelated;
    std::optional<int> idServiceReason;
    std::optional<int> idProcessUnit;
    std::optional<int> idOwner;
    QString dateDue;
    QString dateAppoint;
    QString content;
    std::optional<int> idPriority;
    std::optional<int> idContactChannel;
    std::optional<int> idStatus;
    QString solution;
    QList<int> idFollowers;
    QStringList files;
    QStringList images;

    // The multipart body of POST "/v2/feedback/create": the nineteen text parts (a value that is
    // none as an empty part), one "id_followers[]" per follower, then one "files[]" per file and
    // one "images[]" per image. Throws when a file cannot be read.
    MultipartForm toFormData() const;

    friend bool operator==(const TicketCreatingEntity &, const TicketCreatingEntity &) = default;
};

} // namespace zara::tickets
