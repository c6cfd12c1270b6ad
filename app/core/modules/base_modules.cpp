/*
 * Anchors the registry interface's virtual destructor in one translation unit.
 */
#include "core/modules/base_modules.h"

namespace zara {

BaseModules::~BaseModules() = default;

} // namespace zara
