#pragma once

#include <QList>
#include <QtGlobal>
#include <utility>
#include <variant>

namespace zara::programmes {

// Chosen quantities by product id, in the order the products were first raised since the last
// reset.
class OrderedQuantities final
{
public:
    // 0 for a product not in the map.
    qint64 value(qint64 productId) const;
    // Sets the product's quantity; a new product goes to the end.
    void set(qint64 productId, qint64 quantity);
    const QList<std::pair<qint64, qint64>> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }

    friend bool operator==(const OrderedQuantities &, const OrderedQuantities &) = default;

private:
    QList<std::pair<qint64, qint64>> m_entries;
};

struct ProductQuantityFields
{
    OrderedQuantities quantities;
    bool isLoading = false;
    friend bool operator==(const ProductQuantityFields &, const ProductQuantityFields &) = default;
};

struct ProductQuantityInitial : ProductQuantityFields
{
    friend bool operator==(const ProductQuantityInitial &,
                           const ProductQuantityInitial &) = default;
};
struct ProductQuantityLoading : ProductQuantityFields
{
    friend bool operator==(const ProductQuantityLoading &,
                           const ProductQuantityLoading &) = default;
};
struct ProductQuantityLoaded : ProductQuantityFields
{
    friend bool operator==(const ProductQuantityLoaded &, const ProductQuantityLoaded &) = default;
};
using ProductQuantityState =
    std::variant<ProductQuantityInitial, ProductQuantityLoading, ProductQuantityLoaded>;

// One more of a product, up to maxQuantity.
struct Increment
{
    qint64 productId = 0;
    qint64 maxQuantity = 0;
    friend bool operator==(const Increment &, const Increment &) = default;
};
// One fewer of a product, never below 0 (a product at 0 keeps its entry).
struct Decrement
{
    qint64 productId = 0;
    friend bool operator==(const Decrement &, const Decrement &) = default;
};
// Every quantity back to none.
struct Reset
{
    friend bool operator==(const Reset &, const Reset &) = default;
};
using ProductQuantityEvent = std::variant<Increment, Decrement, Reset>;

inline const ProductQuantityFields &quantityFieldsOf(const ProductQuantityState &state)
{
    return std::visit([](const auto &s) -> const ProductQuantityFields & { return s; }, state);
}

} // namespace zara::programmes
