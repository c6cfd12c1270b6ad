#pragma once

#include <QString>
#include <optional>

namespace zara {

// The signed-in user's login name for the whole process: none at start, set by a successful
// login (the name of the server's answer) and by the splash when it resumes a cached session;
// nothing clears it. The real-time client forms its client identifier from it.
extern std::optional<QString> currentUsername;

} // namespace zara
