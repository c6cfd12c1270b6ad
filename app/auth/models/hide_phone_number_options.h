#pragma once

#include "data/record/record.h"

namespace zara {

// The account's masking of customer phone numbers; masking is on unless the server says otherwise.
struct HidePhoneNumberOptions
{
    bool enable = true;
    qint64 prefix = 0; // leading characters that stay visible
    qint64 suffix = 0; // tail parameter of the masking rule (0: no tail stays visible)

    static constexpr auto fields()
    {
        return recordTable("HidePhoneNumberOptions",
                           ZARA_FIELD(HidePhoneNumberOptions, enable, "enable"),
                           ZARA_FIELD(HidePhoneNumberOptions, prefix, "prefix"),
                           ZARA_FIELD(HidePhoneNumberOptions, suffix, "suffix"));
    }
};

} // namespace zara
