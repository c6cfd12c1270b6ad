/*
 * Gives the shell interface's virtual destructor its one out-of-line definition.
 */
#include "menu/menu_shell.h"

namespace zara::menu {

MenuShell::~MenuShell() = default;

} // namespace zara::menu
