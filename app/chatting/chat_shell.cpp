/*
 * Defines the shell interface's virtual destructor once, outside the header.
 */
#include "chatting/chat_shell.h"

namespace zara::chatting {

ChatShell::~ChatShell() = default;

} // namespace zara::chatting
