#include "core/screens/features/orders/order_shell_bridge.h"

#include "core/controllers/core_controller.h"
#include "platform/service_locator.h"

namespace zara {

void OrderShellBridge::viewUserDetail(QWidget *context, const User &user)
{
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<CoreController>())
        return;
    locator.get<CoreController>()->onViewUserDetail(context, user.avatar, user.fullName, user.id,
                                                    user.username);
}

} // namespace zara
