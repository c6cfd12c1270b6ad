/*
 * Holds the one definition behind the header's extern declaration, initially empty.
 */
#include "auth/current_username.h"

namespace zara {

std::optional<QString> currentUsername;

} // namespace zara
