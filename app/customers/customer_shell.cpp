/*
 * Holds the out-of-line definition of CustomerShell's virtual destructor.
 */
#include "customers/customer_shell.h"

namespace zara::customers {

CustomerShell::~CustomerShell() = default;

} // namespace zara::customers
