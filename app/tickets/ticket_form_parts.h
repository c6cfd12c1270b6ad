#pragma once

#include "platform/http/multipart_form.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zara::tickets {

// The parts that both ticket request bodies write alike.
class TicketFormParts final
{
public:
    // An id in decimal, or "" when none.
    static QString idText(const std::optional<int> &id);
    // One "id_followers[]" text part per follower, then one "files[]" part per file and one
    // "images[]" part per image, each with its file's base name as application/octet-stream.
    static void addFollowersAndFiles(MultipartForm &form, const QList<int> &followers,
                                     const QStringList &files, const QStringList &images);
};

} // namespace zara::tickets
