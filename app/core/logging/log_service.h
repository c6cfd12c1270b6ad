#pragma once

#include "core/logging/log_observer.h"

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {

class ApiService;
class DeviceInfoService;

// The logger's observer: prints every record with its own tag and sends errors and exceptions
// to the remote log collector, each send on its own without waiting for earlier ones.
class LogService final : public LogObserver
{
public:
    LogService(std::shared_ptr<ApiService> api, std::shared_ptr<DeviceInfoService> device);

    void onLog(const LogRecord &record) override;
    void onError(const LogRecord &record) override;
    void onException(const LogRecord &record) override;

    // The short description of a record text: the text itself up to 30 characters, else its
    // first 27 characters and "...".
    static QString describe(const QString &text);

    // Gathers the device and application information and posts one record; answers whether the
    // collector took it. Never fails: a failure is printed and dropped, so it never turns into a
    // new record.
    static QCoro::Task<bool> sendLogToBackend(std::shared_ptr<ApiService> api,
                                              std::shared_ptr<DeviceInfoService> device,
                                              QString text, QString severity, QString toDescribe);

private:
    void startSend(const QString &text, const QString &severity);

    std::shared_ptr<ApiService> m_api;
    std::shared_ptr<DeviceInfoService> m_device;
};

} // namespace zara
