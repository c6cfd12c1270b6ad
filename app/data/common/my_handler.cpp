/*
 * Compares ids pairwise up to the shorter length: 1, 2 agrees with 1, 2, 3 but not with 1, 3.
 */
#include "data/common/my_handler.h"

#include <algorithm>

namespace zara {

bool MyHandler::compareTicketPreset(const QList<Preset> &a, const QList<Preset> &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a.at(i).id != b.at(i).id)
            return false;
    }
    return true;
}

} // namespace zara
