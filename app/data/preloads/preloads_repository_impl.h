#pragma once

#include "data/common/api_base_url.h"
#include "data/preloads/preloads_repository.h"

#include <functional>
#include <memory>

namespace zara {

class DeviceInformation;
class GlobalRepository;
class HttpClient;
class PreloadsClient;

// The preloads repository over PreloadsClient. The base URL is composed from the server address
// of the session cache at every operation, so a sign-in to another workspace never sends a
// request to the previous server; with no address stored the operation fails without sending
// anything. Envelopes are unwrapped here and every failure is rethrown as the application error
// that ExceptionMapper makes of it.
class PreloadsRepositoryImpl final : public PreloadsRepository
{
public:
    struct Dependencies
    {
        std::shared_ptr<HttpClient> http;
        ApiBaseUrl::ServerAddressSource serverAddress;      // the session cache's address
        std::shared_ptr<GlobalRepository> globalRepository; // the push-messaging token
        std::shared_ptr<DeviceInformation> deviceInformation;
        QString appBundleId;
    };

    explicit PreloadsRepositoryImpl(Dependencies dependencies);
    ~PreloadsRepositoryImpl() override;

    QCoro::Task<MqttModel> getConfigMqtt() override;
    QCoro::Task<DailyTasks> getDailyTasks(QDateTime date) override;
    QCoro::Task<DashboardSummary> getDashboardSummary() override;
    QCoro::Task<Setting> updateForwardCallStatus(bool failOverGsm, QString failOverNumber,
                                                 QString forwardAll,
                                                 QString forwardNoAnswer) override;
    QCoro::Task<DnD> updateDnDStatus(bool enable) override;
    QCoro::Task<BaseListResponse<Preset>> getPresets() override;
    QCoro::Task<std::optional<Setting>> getCallSetting() override;
    QCoro::Task<> registerToken() override;
    QCoro::Task<std::optional<SipAccount>> getSipAccount() override;

    // The body of the token registration, keys as the backend names them.
    nlohmann::json registerTokenBody() const;

private:
    // A client on the address stored now; throws NoServerAddress when none is stored.
    PreloadsClient client() const;

    Dependencies m_deps;
};

} // namespace zara
