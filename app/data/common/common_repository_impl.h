/*
 * Offers countries, provinces, districts and wards as awaitable lists, each fetched through the
 * one client that the object owns. Districts are asked for by province and wards by district, so a
 * caller walks down from the wider area.
 */
#pragma once

#include "data/common/common_client.h"
#include "data/common/common_repository.h"

namespace zara {

// The address repository over CommonClient.
class CommonRepositoryImpl final : public CommonRepository
{
public:
    CommonRepositoryImpl(std::shared_ptr<HttpClient> http,
                         ApiBaseUrl::ServerAddressSource serverAddress);

    QCoro::Task<QList<Country>> getCountries() override;
    QCoro::Task<QList<Province>> getProvinces() override;
    QCoro::Task<QList<District>> getDistricts(int idProvince) override;
    QCoro::Task<QList<Ward>> getWards(int idDistrict) override;

private:
    CommonClient m_client;
};

} // namespace zara
