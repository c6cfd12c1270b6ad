/*
 * Gives appMain an empty body that ignores both of its arguments.
 */
#include "core/app_main.h"

namespace zara {

void appMain(QWidget *, const QStringList &)
{
}

} // namespace zara
