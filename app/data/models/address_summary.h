#pragma once

#include "data/models/country.h"
#include "data/models/district.h"
#include "data/models/province.h"
#include "data/models/ward.h"
#include "data/record/record.h"

namespace zara::customers {
ZARA_RECORD_NAMESPACE;

// A customer's structured address; an area left out is its empty value at every level.
struct AddressSummary
{
    Country country;
    Province province;
    District district;
    Ward ward;
    QString street;

    static constexpr auto fields()
    {
        return recordTable("AddressSummary", ZARA_FIELD(AddressSummary, country, "country"),
                           ZARA_FIELD(AddressSummary, province, "province"),
                           ZARA_FIELD(AddressSummary, district, "district"),
                           ZARA_FIELD(AddressSummary, ward, "ward"),
                           ZARA_FIELD(AddressSummary, street, "street"));
    }
};

} // namespace zara::customers
