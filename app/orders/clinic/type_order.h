#pragma once

#include <QMetaType>
#include <QString>

namespace zara::orders {

// The mode of the clinic order form: a new order, an order being edited, or one only shown.
enum class TypeOrder { create, edit, view };

// "TypeOrder.create", "TypeOrder.edit", "TypeOrder.view".
inline QString toText(TypeOrder type)
{
    switch (type) {
    case TypeOrder::create:
        return QStringLiteral("TypeOrder.create");
    case TypeOrder::edit:
        return QStringLiteral("TypeOrder.edit");
    case TypeOrder::view:
        break;
    }
    return QStringLiteral("TypeOrder.view");
}

} // namespace zara::orders

Q_DECLARE_METATYPE(zara::orders::TypeOrder)
