#include "tickets/ticket_form_parts.h"

namespace zara::tickets {

QString TicketFormParts::idText(const std::optional<int> &id)
{
    return id ? QString::number(*id) : QString();
}

void TicketFormParts::addFollowersAndFiles(MultipartForm &form, const QList<int> &followers,
                                           const QStringList &files, const QStringList &images)
{
    for (int follower : followers)
        form.addField(QStringLiteral("id_followers[]"), QString::number(follower));
    for (const QString &file : files)
        form.addFile(QStringLiteral("files[]"), file);
    for (const QString &image : images)
        form.addFile(QStringLiteral("images[]"), image);
}

} // namespace zara::tickets
