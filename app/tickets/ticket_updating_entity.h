#pragma once

#include "platform/http/multipart_form.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zara::tickets {

// The request value of a ticket edit or processing step, filled by the editing and processing
// forms. Dates are the form's texts ("yyyy-MM-dd HH:mm", "" for none); files and images are
// local paths.
struct TicketUpdatingEntity
{
    int idFeedback = -1;
    int idProcessUnit = -1;
    int idOwner = -1;
    int idPriority = -1;
    int idStatus = -1;
    std::optional<int> idType;
    std::optional<int> idServiceCategory;
    std::optional<int> idRelated;
    std::optional<int> idContactChannel;
    QString dateDue;
    QString dateAppoint;
    QString solution;
    std::optional<QString> content;
    std::optional<QString> name;
    std::optional<QList<int>> idFollowers;
    std::optional<QStringList> files;
    std::optional<QStringList> images;

    // The multipart body of POST "/v2/feedback/process": the fifteen text parts (a value that is
    // none as an empty part), one "id_followers[]" per follower, then one "files[]" per file and
    // one "images[]" per image. Throws when a file cannot be read.
    MultipartForm toFormData() const;

    friend bool operator==(const TicketUpdatingEntity &, const TicketUpdatingEntity &) = default;
};

} // namespace zara::tickets
