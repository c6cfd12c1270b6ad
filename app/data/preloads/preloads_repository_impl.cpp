/*
 * Implements the preloads by running each call through a short-lived PreloadsClient and turning
 * its failures into application errors. Each operation follows one path: build the client, await
 * the endpoint, unwrap the envelope where there is one, and pass whatever was thrown to
 * ExceptionMapper. Building the client belongs inside the try block, because a missing HTTP client
 * is reported by throwing. Operations that must yield a value treat an envelope without data as a
 * failure, while presets and the call setting let the absence through.
 */
#include "data/preloads/preloads_repository_impl.h"

#include "data/errors/exception_mapper.h"
#include "data/errors/unknown_exception.h"
#include "data/local/global_repository.h"
#include "data/preloads/preloads_client.h"
#include "platform/device/device_information.h"
#include "platform/http/http_client.h"

#include <QDebug>
#include <QLoggingCategory>

namespace zara {

namespace {

// The QtWarningMsg threshold keeps the debug line of getSipAccount() silent unless the category is
// enabled by logging rules.
Q_LOGGING_CATEGORY(preloadsLog, "zara.preloads", QtWarningMsg)

nlohmann::json textOrNull(const std::optional<QString> &text)
{
    // An absent text becomes an explicit JSON null, so its key stays in the body; an empty text
    // stays "".
    return text ? nlohmann::json(text->toStdString()) : nlohmann::json(nullptr);
}

} // namespace

PreloadsRepositoryImpl::PreloadsRepositoryImpl(Dependencies dependencies)
    : m_deps(std::move(dependencies))
{
}

PreloadsRepositoryImpl::~PreloadsRepositoryImpl() = default;

// Makes a new client for each call, so no base URL is kept between calls. The address is resolved
// before the HTTP client is checked, so if both are missing, a failure of the address comes first.
PreloadsClient PreloadsRepositoryImpl::client() const
{
    const QString baseUrl = ApiBaseUrl(m_deps.serverAddress).current();
    if (!m_deps.http)
        throw UnknownException();
    return PreloadsClient(*m_deps.http, baseUrl);
}

QCoro::Task<MqttModel> PreloadsRepositoryImpl::getConfigMqtt()
{
    try {
        // A local of the coroutine, so it lives in the frame until the awaited call below has
        // finished.
        PreloadsClient api = client();
        // The co_await must stay inside the try: handing the inner task on unawaited would let its
        // failure bypass the mapping.
        co_return co_await api.getConfigMqtt();
    } catch (...) {
        // Relies on throwMapped leaving by an exception, as no value is returned after it.
        ExceptionMapper::throwMapped(std::current_exception());
    }
}

QCoro::Task<DailyTasks> PreloadsRepositoryImpl::getDailyTasks(QDateTime date)
{
    try {
        PreloadsClient api = client();
        // Only the calendar day is sent, in the date's own time zone: 00:10 and 23:50 of one day
        // give the same text.
        auto response = co_await api.getDailyTasks(date.date().toString(u"yyyy-MM-dd"));
        // This exception is thrown inside the try, so it passes through the mapper like a failure
        // of the request.
        if (!response.data)
            throw UnknownException();
        co_return std::move(*response.data);
    } catch (...) {
        ExceptionMapper::throwMapped(std::current_exception());
    }
}

QCoro::Task<DashboardSummary> PreloadsRepositoryImpl::getDashboardSummary()
{
    try {
        PreloadsClient api = client();
        auto response = co_await api.getDashboardSummary();
        if (!response.data)
            throw UnknownException();
        co_return std::move(*response.data);
    } catch (...) {
        ExceptionMapper::throwMapped(std::current_exception());
    }
}

QCoro::Task<Setting> PreloadsRepositoryImpl::updateForwardCallStatus(bool failOverGsm,
                                                                     QString failOverNumber,
                                                                     QString forwardAll,
                                                                     QString forwardNoAnswer)
{
    try {
        PreloadsClient api = client();
        // All four keys are sent on every update, so an empty forwardAll goes out as "" and is not
        // left out. The flag travels as a number: true gives 1, false gives 0.
        nlohmann::json body{{"fail_over_gsm", failOverGsm ? 1 : 0},
                            {"fail_over_number", failOverNumber.toStdString()},
                            {"forward_all", forwardAll.toStdString()},
                            {"forward_no_answer", forwardNoAnswer.toStdString()}};
        auto response = co_await api.updateForwardCallStatus(std::move(body));
        if (!response.data)
            throw UnknownException();
        co_return std::move(*response.data);
    } catch (...) {
        ExceptionMapper::throwMapped(std::current_exception());
    }
}

QCoro::Task<DnD> PreloadsRepositoryImpl::updateDnDStatus(bool enable)
{
    try {
        PreloadsClient api = client();
        nlohmann::json body = nlohmann::json::object();
        // A number, not a JSON boolean: enabling sends {"enable":1}.
        body["enable"] = enable ? 1 : 0;
        auto response = co_await api.updateDnDStatus(std::move(body));
        if (!response.data)
            throw UnknownException();
        co_return std::move(*response.data);
    } catch (...) {
        ExceptionMapper::throwMapped(std::current_exception());
    }
}

QCoro::Task<BaseListResponse<Preset>> PreloadsRepositoryImpl::getPresets()
{
    try {
        PreloadsClient api = client();
        // The envelope is passed on without a look at its data, so callers must handle its absence
        // themselves.
        co_return co_await api.getPresets();
    } catch (...) {
        ExceptionMapper::throwMapped(std::current_exception());
    }
}

QCoro::Task<std::optional<Setting>> PreloadsRepositoryImpl::getCallSetting()
{
    try {
        PreloadsClient api = client();
        auto response = co_await api.getCallSetting();
        // Missing data is a valid result here, unlike in updateForwardCallStatus(), so the
        // optional is returned without a check.
        co_return std::move(response.data);
    } catch (...) {
        ExceptionMapper::throwMapped(std::current_exception());
    }
}

// Collects the registration body from two optional sources. Without a global repository the token
// is null, and without device information the device keys carry the defaults of DesktopDeviceInfo;
// neither case stops the request.
nlohmann::json PreloadsRepositoryImpl::registerTokenBody() const
{
    std::optional<QString> token;
    if (m_deps.globalRepository)
        token = m_deps.globalRepository->fCMToken();
    DesktopDeviceInfo device;
    if (m_deps.deviceInformation)
        device = m_deps.deviceInformation->deviceInfo();
    // The keys set to nullptr are still sent, as JSON nulls.
    return nlohmann::json{{"token", textOrNull(token)},
                          {"voip", nullptr},
                          {"app_bundle_id", m_deps.appBundleId.toStdString()},
                          {"device_os", "WINDOWS"},
                          {"is_sandbox", true},
                          {"device_name", device.computerName.toStdString()},
                          {"app_version", nullptr},
                          {"os_version", device.osMajorVersion},
                          {"app_build_number", nullptr},
                          {"device_id", device.deviceId.toStdString()}};
}

QCoro::Task<> PreloadsRepositoryImpl::registerToken()
{
    try {
        PreloadsClient api = client();
        // The body is built inside the try as well, so a failure while reading the token or the
        // device is mapped too.
        co_await api.registerToken(registerTokenBody());
    } catch (...) {
        ExceptionMapper::throwMapped(std::current_exception());
    }
}

QCoro::Task<std::optional<SipAccount>> PreloadsRepositoryImpl::getSipAccount()
{
    try {
        PreloadsClient api = client();
        auto account = co_await api.getSipAccount();
        // Never the account itself: it holds the SIP password.
        qCDebug(preloadsLog) << "SIP account" << (account ? "loaded" : "none");
        // An empty optional is a normal result, not an error.
        co_return account;
    } catch (...) {
        ExceptionMapper::throwMapped(std::current_exception());
    }
}

} // namespace zara
