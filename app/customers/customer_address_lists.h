#pragma once

#include "data/models/country.h"
#include "data/models/district.h"
#include "data/models/province.h"
#include "data/models/ward.h"

#include <QList>

namespace zara::customers {

// The four levels of the address pickers of the new-customer form, as the shell holds them.
struct CustomerAddressLists
{
    QList<Country> countries;
    QList<Province> provinces;
    QList<District> districts;
    QList<Ward> wards;

    friend bool operator==(const CustomerAddressLists &, const CustomerAddressLists &) = default;
};

} // namespace zara::customers
