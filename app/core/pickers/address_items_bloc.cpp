/*
 * Serves the address pickers by loading each level from the repository and emitting the four lists
 * together as one state. Starting a request advances the counter of its own level and of those
 * below it. After each wait the request compares its remembered number with the counter and gives
 * up if they differ.
 */
#include "core/pickers/address_items_bloc.h"

#include "data/common/common_repository.h"

namespace zara {

const AddressItems &addressItemsOf(const AddressItemsState &state)
{
    return std::visit([](const auto &s) -> const AddressItems & { return s.items; }, state);
}

AddressItemsBloc::AddressItemsBloc(std::shared_ptr<CommonRepository> repository, QObject *parent)
    : Bloc(AddressItemsInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<GetAddressItemsEvent>(
        [this](GetAddressItemsEvent) -> QCoro::Task<> { co_await getAddressItems(); });
    on<GetDistrictItemsEvent>([this](GetDistrictItemsEvent event) -> QCoro::Task<> {
        co_await getDistrictItems(event.id);
    });
    on<GetWardItemsEvent>(
        [this](GetWardItemsEvent event) -> QCoro::Task<> { co_await getWardItems(event.id); });
    on<RefreshAddressItemsEvent>([this](RefreshAddressItemsEvent) -> QCoro::Task<> {
        // refresh() does not wait for anything; the co_return only gives the handler the task form
        // that on() is given elsewhere.
        refresh();
        co_return;
    });
}

QCoro::Task<> AddressItemsBloc::getAddressItems()
{
    std::weak_ptr<bool> alive = m_alive;
    // The local copy keeps the repository alive through the waits, even if this object is
    // destroyed meanwhile.
    auto repository = m_repository;
    const quint64 generation = ++m_topGeneration;
    // Moving the lower counters drops their running requests: a district request started as 3
    // finds 4 here and discards its answer.
    ++m_districtGeneration;
    ++m_wardGeneration;
    // Expiry is tested first, since the counter is a member and must not be read once the object
    // is gone.
    const auto stale = [&] { return alive.expired() || generation != m_topGeneration; };

    emit(AddressItemsLoading{{current().countries, current().provinces, {}, {}}});
    bool failed = false;
    QList<Country> countries;
    QList<Province> provinces;
    try {
        countries = co_await repository->getCountries();
        // A request overtaken while fetching countries skips the provinces call.
        if (!stale())
            provinces = co_await repository->getProvinces();
    } catch (...) {
        failed = true;
    }
    if (stale())
        co_return;
    // Failure of either call restores neither partial result: countries that had just arrived are
    // discarded and the lists held before stay.
    if (failed)
        emit(AddressItemsError{{current().countries, current().provinces, {}, {}}});
    else
        emit(AddressItemsLoaded{{countries, provinces, {}, {}}});
}

QCoro::Task<> AddressItemsBloc::getDistrictItems(int idProvince)
{
    std::weak_ptr<bool> alive = m_alive;
    auto repository = m_repository;
    const quint64 generation = ++m_districtGeneration;
    ++m_wardGeneration;
    const auto stale = [&] { return alive.expired() || generation != m_districtGeneration; };

    emit(AddressItemsLoading{{current().countries, current().provinces, {}, {}}});
    // The optional separates failure from an empty answer: a province without districts still ends
    // in Loaded.
    std::optional<QList<District>> districts;
    try {
        districts = co_await repository->getDistricts(idProvince);
    } catch (...) {
    }
    if (stale())
        co_return;
    // Countries and provinces are read after the wait, so a top-level load that finished meanwhile
    // is kept.
    if (districts)
        emit(AddressItemsLoaded{{current().countries, current().provinces, *districts, {}}});
    else
        emit(AddressItemsError{{current().countries, current().provinces, {}, {}}});
}

QCoro::Task<> AddressItemsBloc::getWardItems(int idDistrict)
{
    std::weak_ptr<bool> alive = m_alive;
    auto repository = m_repository;
    // Only the ward counter moves, because choosing a district leaves the district list valid.
    const quint64 generation = ++m_wardGeneration;
    const auto stale = [&] { return alive.expired() || generation != m_wardGeneration; };

    emit(AddressItemsLoading{{current().countries, current().provinces, current().districts, {}}});
    std::optional<QList<Ward>> wards;
    try {
        wards = co_await repository->getWards(idDistrict);
    } catch (...) {
    }
    if (stale())
        co_return;
    const AddressItems now = current();
    if (wards)
        emit(AddressItemsLoaded{{now.countries, now.provinces, now.districts, *wards}});
    else
        emit(AddressItemsError{{now.countries, now.provinces, now.districts, {}}});
}

void AddressItemsBloc::refresh()
{
    // Leaving the pickers forgets the chosen province and district.
    ++m_districtGeneration;
    ++m_wardGeneration;
    // The top counter is untouched, so a running country and province load still delivers its
    // answer after this state.
    emit(AddressItemsLoaded{{current().countries, current().provinces, {}, {}}});
}

} // namespace zara
