/*
 * Checks form values, treating an absent value like a blank one; the blank test comes first, so an
 * empty field gets the message asking for input and not the one about the URL.
 */
#include "data/utils/validators.h"

#include "data/utils/string_extension.h"

namespace zara {

std::optional<QString> Validators::urlValidator(const std::optional<QString> &value)
{
    const QString text = value.value_or(QString());
    if (text.trimmed().isEmpty())
        return QStringLiteral("Vui lòng nhập");
    if (StringExtension::isUrl(text))
        return std::nullopt;
    return QStringLiteral("Url không hợp lệ");
}

std::optional<QString> Validators::emptyTextValidator(const std::optional<QString> &value)
{
    if (value.value_or(QString()).trimmed().isEmpty())
        return QStringLiteral("Vui lòng nhập");
    return std::nullopt;
}

} // namespace zara
