#pragma once

#include "data/record/record.h"

namespace zara {

// A generic option of a filter or form, named in both languages. The id is any JSON value
// (numbers from the server, texts such as "TODAY" in the fixed period list), compared deeply.
struct IdName
{
    nlohmann::json id;
    QString name;
    QString nameEn;
    QString nameVi;

    static constexpr auto fields()
    {
        return recordTable("IdName", ZARA_FIELD(IdName, id, "id"), ZARA_FIELD(IdName, name, "name"),
                           ZARA_FIELD(IdName, nameEn, "nameEn"),
                           ZARA_FIELD(IdName, nameVi, "nameVi"));
    }
};

} // namespace zara
