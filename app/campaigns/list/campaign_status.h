#pragma once

#include "data/models/id_name.h"

#include <cstdint>

namespace zara::campaigns {

// The badge colour (0xAARRGGBB) of a campaign status, by its id taken as a number: 2 amber,
// 3 red, 4 green, 8 dark teal; any other id, an id given as text, or none is grey.
inline std::uint32_t campaignStatusColour(const IdName &status)
{
    if (status.id.is_number_integer() || status.id.is_number_float()) {
        const double id = status.id.get<double>();
        if (id == 2)
            return 0xFFF0AD4E;
        if (id == 3)
            return 0xFFD9534F;
        if (id == 4)
            return 0xFF4CAF50;
        if (id == 8)
            return 0xFF138D75;
    }
    return 0xFF777777;
}

} // namespace zara::campaigns
