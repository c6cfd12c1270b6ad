#include "calling/calling_module.h"

namespace zara {

namespace {

class CallingModuleImp final : public CallingModule
{
public:
    QString name() const override { return QStringLiteral("calling"); }
    QCoro::Task<> inject() override { co_return; }
    std::vector<Provider> blocProviders() const override { return {}; }
    std::vector<Provider> repositoryProviders() const override { return {}; }
    std::shared_ptr<LocalizationsDelegate> localizationsDelegate() const override
    {
        return nullptr;
    }
};

} // namespace

std::shared_ptr<CallingModule> CallingModule::instance()
{
    static const auto module = std::make_shared<CallingModuleImp>();
    return module;
}

} // namespace zara
