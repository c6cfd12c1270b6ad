/*
 * Carries the lock state of a campaign as plain data, with a table that maps it to JSON keys.
 */
#pragma once

#include "data/record/record.h"

namespace zara::dashboard {
ZARA_RECORD_NAMESPACE;

// Whether a campaign is locked (closed), and by whom.
struct LockInfor
{
    // A default record is unlocked, with 0 and an empty text for the other members.
    bool isLocked = false;
    int lockedBy = 0;
    QString locker;
    qint64 lockedAt = 0;

    static constexpr auto fields()
    {
        return recordTable("LockInfor", ZARA_FIELD(LockInfor, isLocked, "is_locked"),
                           ZARA_FIELD(LockInfor, lockedBy, "locked_by"),
                           ZARA_FIELD(LockInfor, locker, "locker"),
                           ZARA_FIELD(LockInfor, lockedAt, "locked_at"));
    }
};

} // namespace zara::dashboard
