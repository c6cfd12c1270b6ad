/*
 * Holds the out-of-line definition of the shell interface's virtual destructor.
 */
#include "orders/order_shell.h"

namespace zara::orders {

OrderShell::~OrderShell() = default;

} // namespace zara::orders
