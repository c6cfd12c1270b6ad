/*
 * Models the address pickers' progress as a variant of four states that each wrap the same
 * AddressItems, so addressItemsOf can hand out the lists whichever state is active. Since the
 * loading and error states have room for the lists too, a change of state need not drop what was
 * held. Variants with different alternatives compare unequal even when their lists match.
 */
#pragma once

#include "data/models/country.h"
#include "data/models/district.h"
#include "data/models/province.h"
#include "data/models/ward.h"

#include <QList>
#include <variant>

namespace zara {

// The states of AddressItemsBloc.
//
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
// Carries no message or cause, so two errors with equal lists are equal states.
struct AddressItemsError
{
    AddressItems items;
    friend bool operator==(const AddressItemsError &, const AddressItemsError &) = default;
};
using AddressItemsState =
    std::variant<AddressItemsInitial, AddressItemsLoading, AddressItemsLoaded, AddressItemsError>;

// The lists a state carries.
const AddressItems &addressItemsOf(const AddressItemsState &state);

} // namespace zara
