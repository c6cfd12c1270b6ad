/*
 * Fetches the address lists one level at a time, districts by province and wards by district. Each
 * method is a coroutine that awaits one GET and then converts the JSON answer into a typed list
 * envelope. Nothing is caught or cached here, so a failure of either step reaches whoever awaits
 * the task.
 */
#include "data/common/common_client.h"

#include "data/common/rest_get.h"
#include "platform/http/http_client.h"

namespace zara {

CommonClient::CommonClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_http(std::move(http))
    , m_baseUrl(std::move(baseUrl))
{
}

QCoro::Task<BaseListResponse<Country>> CommonClient::getCountries()
{
    // The base URL object is passed along instead of a finished address, because the cached server
    // can change between requests.
    const nlohmann::json answer =
        co_await restGet(m_http, m_baseUrl, QStringLiteral("/v2/address/get-countries"));
    co_return BaseListResponse<Country>::fromJson(answer);
}

QCoro::Task<BaseListResponse<Province>> CommonClient::getProvinces()
{
    const nlohmann::json answer =
        co_await restGet(m_http, m_baseUrl, QStringLiteral("/v2/address/get-provinces"));
    co_return BaseListResponse<Province>::fromJson(answer);
}

QCoro::Task<BaseListResponse<District>> CommonClient::getDistricts(int idProvince)
{
    // The id is a by-value parameter, so the coroutine keeps its own copy across the await.
    const nlohmann::json answer =
        co_await restGet(m_http, m_baseUrl, QStringLiteral("/v2/address/get-districts"),
                         QueryParams().set(QStringLiteral("id_province"), idProvince));
    co_return BaseListResponse<District>::fromJson(answer);
}

QCoro::Task<BaseListResponse<Ward>> CommonClient::getWards(int idDistrict)
{
    const nlohmann::json answer =
        co_await restGet(m_http, m_baseUrl, QStringLiteral("/v2/address/get-wards"),
                         QueryParams().set(QStringLiteral("id_district"), idDistrict));
    co_return BaseListResponse<Ward>::fromJson(answer);
}

} // namespace zara
