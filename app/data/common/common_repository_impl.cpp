/*
 * Answers the four address lookups by passing each CommonClient request through one shared helper.
 * That helper awaits the request, takes the list out of its envelope and turns whatever was thrown
 * on the way into an application error, so callers receive either a plain list or a mapped
 * exception.
 */
#include "data/common/common_repository_impl.h"

#include "data/errors/exception_mapper.h"

#include <stdexcept>

namespace zara {

namespace {

// The envelope's list; an envelope without one is a failure like any other.
template <typename T> QList<T> listOf(BaseListResponse<T> response)
{
    if (!response.data)
        throw std::runtime_error("The answer holds no data list");
    // Only an absent list fails; an empty one is returned as it is.
    return std::move(*response.data);
}

// Runs one request and throws its failure as the mapped application error.
template <typename T> QCoro::Task<QList<T>> mapped(QCoro::Task<BaseListResponse<T>> request)
{
    std::exception_ptr failure;
    try {
        // listOf runs inside the try so that an envelope without a list is mapped just like a
        // failed request.
        co_return listOf(co_await std::move(request));
    } catch (...) {
        failure = std::current_exception();
    }
    ExceptionMapper::throwMapped(failure);
}

} // namespace

CommonRepositoryImpl::CommonRepositoryImpl(std::shared_ptr<HttpClient> http,
                                           ApiBaseUrl::ServerAddressSource serverAddress)
    : m_client(std::move(http), ApiBaseUrl(std::move(serverAddress)))
{
}

QCoro::Task<QList<Country>> CommonRepositoryImpl::getCountries()
{
    co_return co_await mapped(m_client.getCountries());
}

QCoro::Task<QList<Province>> CommonRepositoryImpl::getProvinces()
{
    co_return co_await mapped(m_client.getProvinces());
}

QCoro::Task<QList<District>> CommonRepositoryImpl::getDistricts(int idProvince)
{
    co_return co_await mapped(m_client.getDistricts(idProvince));
}

QCoro::Task<QList<Ward>> CommonRepositoryImpl::getWards(int idDistrict)
{
    co_return co_await mapped(m_client.getWards(idDistrict));
}

} // namespace zara
