#pragma once

#include "data/models/preset.h"

#include <QList>

namespace zara {

// Small decisions that screens share about the preloads.
class MyHandler final
{
public:
    // Whether two preset lists agree on the ids of their common beginning (names and counts are
    // not looked at): false at the first position below the shorter length whose ids differ,
    // else true. An empty list agrees with any list.
    static bool compareTicketPreset(const QList<Preset> &a, const QList<Preset> &b);
};

} // namespace zara
