#include "core/logging/app_logger.h"

#include "core/logging/api_service.h"
#include "core/logging/device_info_service.h"
#include "core/logging/log_service.h"
#include "core/logging/structured_logger.h"
#include "platform/device/device_information.h"

namespace zara {

std::shared_ptr<StructuredLogger> makeAppLogger()
{
    auto api = std::make_shared<ApiService>(LogCollectorSettings::load());
    auto device = std::make_shared<DeviceInfoService>(std::make_shared<DeviceInformation>());
    return std::make_shared<StructuredLogger>(
        std::make_shared<LogService>(std::move(api), std::move(device)));
}

StructuredLogger &sharedAppLogger()
{
    static const std::shared_ptr<StructuredLogger> logger = makeAppLogger();
    return *logger;
}

} // namespace zara
