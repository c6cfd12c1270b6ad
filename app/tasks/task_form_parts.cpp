/*
 * Writes optional numbers and flags as form text, so that a missing value becomes an empty string.
 */
#include "tasks/task_form_parts.h"

namespace zara::tasks {

QString TaskFormParts::numberText(const std::optional<int> &value)
{
    // Tests for presence, not for zero: 0 gives "0".
    return value ? QString::number(*value) : QString();
}

QString TaskFormParts::flagText(const std::optional<bool> &value)
{
    if (!value)
        return QString();
    return *value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace zara::tasks
