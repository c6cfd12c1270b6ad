#pragma once

#include "platform/http/multipart_form.h"

#include <QList>
#include <QStringList>

namespace zara {

// The tail that the ticket and task request bodies share: one "id_followers[]" text part per
// follower, then one "files[]" part per file and one "images[]" part per image, each with its
// file's base name as application/octet-stream. Throws when a file cannot be read.
void addFollowerAndFileParts(MultipartForm &form, const QList<int> &followers,
                             const QStringList &files, const QStringList &images);

} // namespace zara
