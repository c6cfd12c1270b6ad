#include "calling/calling_module.h"

namespace zara {

namespace {

class CallingModuleImp final : public CallingModule
{
public:
    QString name() const override { return QStringLiteral("calling"); }
};

} // namespace

std::shared_ptr<CallingModule> CallingModule::instance()
{
    static const auto module = std::make_shared<CallingModuleImp>();
    return module;
}

} // namespace zara
