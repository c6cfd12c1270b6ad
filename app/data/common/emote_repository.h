#pragma once

#include "data/models/my_emote.h"

#include <qcoro/qcorotask.h>

namespace zara {

// The reaction emote list of the internal chat. Failures reach the caller as they came.
class EmoteRepository
{
public:
    virtual ~EmoteRepository() = default;

    virtual QCoro::Task<MyEmote> fetchEmote() = 0;
};

} // namespace zara
