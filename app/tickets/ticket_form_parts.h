#pragma once

#include <QString>
#include <optional>

namespace zara::tickets {

// The parts that both ticket request bodies write alike.
class TicketFormParts final
{
public:
    // An id in decimal, or "" when none.
    static QString idText(const std::optional<int> &id);
};

} // namespace zara::tickets
