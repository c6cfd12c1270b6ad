#include "notifications/notifications_module.h"

namespace zara::notifications {

namespace {

class NotificationsModuleImp final : public NotificationsModule
{
public:
    QString name() const override { return QStringLiteral("notifications"); }
};

} // namespace

std::shared_ptr<NotificationsModule> NotificationsModule::instance()
{
    static const auto module = std::make_shared<NotificationsModuleImp>();
    return module;
}

} // namespace zara::notifications
