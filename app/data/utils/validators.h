#pragma once

#include <QString>
#include <optional>

namespace zara {

// Form validators: none when the value is valid, else the message to show under the field. The
// messages exist in Vietnamese only.
struct Validators
{
    // "Vui lòng nhập" for a blank value, "Url không hợp lệ" when no URL occurs in it.
    static std::optional<QString> urlValidator(const std::optional<QString> &value);

    // "Vui lòng nhập" for a blank value.
    static std::optional<QString> emptyTextValidator(const std::optional<QString> &value);
};

} // namespace zara
