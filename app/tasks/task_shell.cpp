/*
 * Defines the shell interface's virtual destructor out of line, in this one translation unit.
 */
#include "tasks/task_shell.h"

namespace zara::tasks {

TaskShell::~TaskShell() = default;

} // namespace zara::tasks
