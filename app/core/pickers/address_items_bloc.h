#pragma once

#include "core/pickers/address_items_event.h"
#include "core/pickers/address_items_state.h"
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
