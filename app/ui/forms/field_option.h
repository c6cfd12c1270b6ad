#pragma once

#include <QString>
#include <QVariant>

namespace zara {

// One option of a form field's drop-down or searchable choice: its id and name, and for
// records with names in both languages the Vietnamese and English names.
struct FieldOption
{
    QVariant id;
    QString name;
    QString nameVi;
    QString nameEn;

    friend bool operator==(const FieldOption &, const FieldOption &) = default;
};

} // namespace zara
