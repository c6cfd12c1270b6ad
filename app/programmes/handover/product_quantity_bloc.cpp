/*
 * Keeps the chosen quantities and turns each raise or lowering into a Loading state followed by a
 * Loaded one. Both directions share change(), which works on a copy of the current quantities.
 */
#include "programmes/handover/product_quantity_bloc.h"

#include <limits>

namespace zara::programmes {

qint64 OrderedQuantities::value(qint64 productId) const
{
    for (const auto &[id, quantity] : m_entries)
        if (id == productId)
            return quantity;
    return 0;
}

void OrderedQuantities::set(qint64 productId, qint64 quantity)
{
    // Updating in place keeps the product's position in the order.
    for (auto &entry : m_entries) {
        if (entry.first == productId) {
            entry.second = quantity;
            return;
        }
    }
    m_entries.append({productId, quantity});
}

ProductQuantityBloc::ProductQuantityBloc(QObject *parent)
    : Bloc(ProductQuantityInitial{}, parent)
{
    handleOneEventAtATime();
    on<Increment>([this](Increment e) -> QCoro::Task<> {
        change(e.productId, 1, e.maxQuantity);
        co_return;
    });
    on<Decrement>([this](Decrement e) -> QCoro::Task<> {
        // Lowering has no upper limit, so the largest value makes that half of the range check
        // hold.
        change(e.productId, -1, std::numeric_limits<qint64>::max());
        co_return;
    });
    on<Reset>([this](Reset) -> QCoro::Task<> {
        emit(ProductQuantityInitial{});
        co_return;
    });
}

void ProductQuantityBloc::change(qint64 productId, qint64 delta, qint64 maxQuantity)
{
    if (std::holds_alternative<ProductQuantityLoading>(state()))
        return;
    OrderedQuantities quantities = quantityFieldsOf(state()).quantities;
    ProductQuantityLoading loading;
    loading.quantities = quantities;
    loading.isLoading = true;
    emit(std::move(loading));
    const qint64 current = quantities.value(productId);
    const qint64 next = current + delta;
    // Out of range leaves the quantities as they were, yet Loaded still follows: at 3 with a
    // maximum of 3, an increment gives 4 and is dropped. Lowering an unlisted product gives -1 and
    // adds no entry.
    if (next >= 0 && next <= maxQuantity)
        quantities.set(productId, next);
    ProductQuantityLoaded loaded;
    loaded.quantities = std::move(quantities);
    emit(std::move(loaded));
}

} // namespace zara::programmes
