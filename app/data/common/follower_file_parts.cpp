/*
 * Appends to a form that the caller owns, after the parts it already holds. An empty list adds
 * nothing, and parts added before an unreadable file throws stay in the form.
 */
#include "data/common/follower_file_parts.h"

namespace zara {

void addFollowerAndFileParts(MultipartForm &form, const QList<int> &followers,
                             const QStringList &files, const QStringList &images)
{
    for (int follower : followers)
        form.addField(QStringLiteral("id_followers[]"), QString::number(follower));
    for (const QString &file : files)
        form.addFile(QStringLiteral("files[]"), file);
    for (const QString &image : images)
        form.addFile(QStringLiteral("images[]"), image);
}

} // namespace zara
