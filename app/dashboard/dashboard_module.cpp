#include "dashboard/dashboard_module.h"

namespace zara {

namespace {

class DashboardModuleImp final : public DashboardModule
{
public:
    QString name() const override { return QStringLiteral("dashboard"); }
};

} // namespace

std::shared_ptr<DashboardModule> DashboardModule::instance()
{
    static const auto module = std::make_shared<DashboardModuleImp>();
    return module;
}

} // namespace zara
