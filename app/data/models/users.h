#pragma once

#include "data/models/user.h"
#include "data/record/record.h"

namespace zara {

// The people of a ticket or task.
struct Users
{
    User requester;
    User solver;
    QList<User> related;

    static constexpr auto fields()
    {
        return recordTable("Users", ZARA_FIELD(Users, requester, "requester"),
                           ZARA_FIELD(Users, solver, "solver"),
                           ZARA_FIELD(Users, related, "related"));
    }
};

} // namespace zara
