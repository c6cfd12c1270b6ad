/*
 * Builds changed copies of a setting, leaving both source objects untouched.
 */
#include "data/models/setting.h"

namespace zara {

Setting Setting::copyWithDnD(const DnD &dnd) const
{
    Setting copy = *this;
    copy.dnd = dnd;
    return copy;
}

Setting Setting::copyWithoutDnD(const Setting &other) const
{
    // Starting from other carries over fields added later without listing them.
    Setting copy = other;
    copy.dnd = this->dnd;
    return copy;
}

} // namespace zara
