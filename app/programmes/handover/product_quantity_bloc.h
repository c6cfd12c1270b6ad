#pragma once

#include "platform/bloc.h"
#include "programmes/handover/product_quantity_state.h"

namespace zara::programmes {

// The quantities chosen on the handover form, one machine for every opening of the form. Each
// change passes through a loading state; an event that arrives while it loads is ignored. Events
// are handled one at a time, in arrival order.
class ProductQuantityBloc final : public Bloc<ProductQuantityEvent, ProductQuantityState>
{
public:
    explicit ProductQuantityBloc(QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("ProductQuantityBloc"); }

private:
    void change(qint64 productId, qint64 delta, qint64 maxQuantity);
};

} // namespace zara::programmes
