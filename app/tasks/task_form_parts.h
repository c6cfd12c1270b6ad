#pragma once

#include <QString>
#include <optional>

namespace zara::tasks {

// The parts that both task request bodies write alike.
class TaskFormParts final
{
public:
    // A number in decimal, or "" when none.
    static QString numberText(const std::optional<int> &value);
    // "1" or "0", or "" when none.
    static QString flagText(const std::optional<bool> &value);
};

} // namespace zara::tasks
