#pragma once

#include "data/models/id_name.h"
#include "data/record/record.h"

namespace zara::programmes {
ZARA_RECORD_NAMESPACE;

// A staff member's department, shown as the unit of a check-in.
struct Department
{
    qint64 id = -1;
    QString name;
    QString code;

    static constexpr auto fields()
    {
        return recordTable("Department", ZARA_FIELD(Department, id, "id"),
                           ZARA_FIELD(Department, name, "name"),
                           ZARA_FIELD(Department, code, "code"));
    }
};

// The staff member who checked in or out.
struct Person
{
    qint64 id = -1;
    QString name;
    QString code;
    QString position;
    Department department;

    static constexpr auto fields()
    {
        return recordTable("Person", ZARA_FIELD(Person, id, "id"), ZARA_FIELD(Person, name, "name"),
                           ZARA_FIELD(Person, code, "code"),
                           ZARA_FIELD(Person, position, "position"),
                           ZARA_FIELD(Person, department, "department"));
    }
};

// One entry of the attendance log: who, when (Unix seconds), the photo taken then, and whether
// it was a check-in or a check-out.
struct CheckIn
{
    qint64 id = -1;
    Person person;
    qint64 checkedAt = 0;
    QString popupBy;
    QString image;
    IdName action;
    IdName type;

    static constexpr auto fields()
    {
        return recordTable(
            "CheckIn", ZARA_FIELD(CheckIn, id, "id"), ZARA_FIELD(CheckIn, person, "person"),
            ZARA_FIELD(CheckIn, checkedAt, "checked_at"), ZARA_FIELD(CheckIn, popupBy, "popup_by"),
            ZARA_FIELD(CheckIn, image, "image"), ZARA_FIELD(CheckIn, action, "action"),
            ZARA_FIELD(CheckIn, type, "type"));
    }
};

// Whether the entry is a check-out: action id 3, sent as a number or as the text "3". Any
// other action, or none, is a check-in.
bool isCheckOut(const CheckIn &checkIn);

} // namespace zara::programmes
