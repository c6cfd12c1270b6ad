#pragma once

#include "data/models/country.h"
#include "data/models/district.h"
#include "data/models/province.h"
#include "data/models/ward.h"
#include "platform/bloc.h"

#include <QList>
#include <memory>
#include <variant>

namespace zara {

class CommonRepository;

struct GetAddressItemsEvent
{
};
struct GetDistrictItemsEvent
{
    int id = -1; // the chosen province
};
struct GetWardItemsEvent
{
    int id = -1; // the chosen district
};
struct RefreshAddressItemsEvent
{
};
using AddressItemsEvent = std::variant<GetAddressItemsEvent, GetDistrictItemsEvent,
                                       GetWardItemsEvent, RefreshAddressItemsEvent>;

// The four levels of the address pickers, as every address state carries them.
struct AddressItems
{
    QList<Country> countries;
    QList<Province> provinces;
    QList<District> districts;
    QList<Ward> wards;
    friend bool operator==(const AddressItems &, const AddressItems &) = default;
};

struct AddressItemsInitial
{
    AddressItems items;
    friend bool operator==(const AddressItemsInitial &, const AddressItemsInitial &) = default;
};
struct AddressItemsLoading
{
    AddressItems items;
    friend bool operator==(const AddressItemsLoading &, const AddressItemsLoading &) = default;
};
struct AddressItemsLoaded
{
    AddressItems items;
    friend bool operator==(const AddressItemsLoaded &, const AddressItemsLoaded &) = default;
};
struct AddressItemsError
{
    AddressItems items;
    friend bool operator==(const AddressItemsError &, const AddressItemsError &) = default;
};
using AddressItemsState =
    std::variant<AddressItemsInitial, AddressItemsLoading, AddressItemsLoaded, AddressItemsError>;

// The lists a state carries.
const AddressItems &addressItemsOf(const AddressItemsState &state);

// The address pickers' lists, app-wide (not persisted). Countries and provinces load together;
// districts follow the chosen province and wards the chosen district. A failed level is emptied
// with the levels below it; the levels above stay. An answer that arrives after the selection
// it was asked for has changed (another province or district chosen, the lists refreshed or
// reloaded) is dropped, so a slow answer never shows lists of an earlier choice.
class AddressItemsBloc final : public Bloc<AddressItemsEvent, AddressItemsState>
{
public:
    explicit AddressItemsBloc(std::shared_ptr<CommonRepository> repository,
                              QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("AddressItemsBloc"); }

private:
    QCoro::Task<> getAddressItems();
    QCoro::Task<> getDistrictItems(int idProvince);
    QCoro::Task<> getWardItems(int idDistrict);
    void refresh();

    const AddressItems &current() const { return addressItemsOf(state()); }

    std::shared_ptr<CommonRepository> m_repository;
    // Selection generations of the three request levels: a request remembers the generation of
    // its level when it starts and is dropped when the generation has moved on by its answer.
    quint64 m_topGeneration = 0;
    quint64 m_districtGeneration = 0;
    quint64 m_wardGeneration = 0;
};

} // namespace zara
