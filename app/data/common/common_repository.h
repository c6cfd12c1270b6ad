#pragma once

#include "data/models/country.h"
#include "data/models/district.h"
#include "data/models/province.h"
#include "data/models/ward.h"

#include <QList>
#include <qcoro/qcorotask.h>

namespace zara {

// The address lists of the address pickers. Each operation answers the list of its level; every
// failure, an answer without a list included, is thrown as the application error that
// ExceptionMapper makes of it.
class CommonRepository
{
public:
    virtual ~CommonRepository() = default;

    virtual QCoro::Task<QList<Country>> getCountries() = 0;
    virtual QCoro::Task<QList<Province>> getProvinces() = 0;
    virtual QCoro::Task<QList<District>> getDistricts(int idProvince) = 0;
    virtual QCoro::Task<QList<Ward>> getWards(int idDistrict) = 0;
};

} // namespace zara
