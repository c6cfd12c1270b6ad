#pragma once

#include "data/common/api_base_url.h"
#include "data/envelopes/base_list_response.h"
#include "data/models/country.h"
#include "data/models/district.h"
#include "data/models/province.h"
#include "data/models/ward.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {

class HttpClient;

// REST client of the address lists of the address pickers. Every answer is a list envelope
// whose items are read by the level's record reader; failures (transport or reading) are
// thrown as they came.
class CommonClient final
{
public:
    CommonClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    // GET /v2/address/get-countries
    QCoro::Task<BaseListResponse<Country>> getCountries();
    // GET /v2/address/get-provinces
    QCoro::Task<BaseListResponse<Province>> getProvinces();
    // GET /v2/address/get-districts?id_province=<idProvince>
    QCoro::Task<BaseListResponse<District>> getDistricts(int idProvince);
    // GET /v2/address/get-wards?id_district=<idDistrict>
    QCoro::Task<BaseListResponse<Ward>> getWards(int idDistrict);

private:
    std::shared_ptr<HttpClient> m_http;
    ApiBaseUrl m_baseUrl;
};

} // namespace zara
