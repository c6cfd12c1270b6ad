/*
 * Supplies the module named "notifications", which registers no services and offers no providers
 * or text table; one stateless instance is shared by all callers.
 */
#include "core/modules/notifications_module.h"

namespace zara {

namespace {

class NotificationsModuleImp final : public NotificationsModule
{
public:
    QString name() const override { return QStringLiteral("notifications"); }
    // The co_return makes this a coroutine, so awaiting it completes without any work.
    QCoro::Task<> inject() override { co_return; }
    std::vector<Provider> blocProviders() const override { return {}; }
    std::vector<Provider> repositoryProviders() const override { return {}; }
    std::shared_ptr<LocalizationsDelegate> localizationsDelegate() const override
    {
        return nullptr;
    }
};

} // namespace

std::shared_ptr<NotificationsModule> NotificationsModule::instance()
{
    static const auto module = std::make_shared<NotificationsModuleImp>();
    return module;
}

} // namespace zara
