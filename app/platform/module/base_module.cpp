#include "platform/module/base_module.h"

namespace zara {

BaseModule::~BaseModule() = default;

} // namespace zara
