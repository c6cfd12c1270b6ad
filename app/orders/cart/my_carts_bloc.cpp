/*
 * Keeps one list of cart lines for each user and server, and answers events with new states
 * instead of changing the present one. A handler works out the key, takes the carts from the
 * state, replaces the one list and emits all carts again, so the other carts travel along
 * untouched. Events must run in turn, since each handler builds on the carts that the last one
 * emitted. The same carts are turned into JSON for storage and back.
 */
#include "orders/cart/my_carts_bloc.h"

#include <algorithm>

namespace zara::orders {

namespace {

// The position of key in carts, or -1.
qsizetype cartIndexOf(const CartMap &carts, const QString &key)
{
    for (qsizetype i = 0; i < carts.size(); ++i)
        if (carts[i].first == key)
            return i;
    return -1;
}

// A copy of carts in which key holds lines (added last when it is new).
CartMap withLines(CartMap carts, const QString &key, QList<Cart> lines)
{
    const qsizetype at = cartIndexOf(carts, key);
    if (at < 0)
        carts.append({key, std::move(lines)});
    else
        carts[at].second = std::move(lines);
    return carts;
}

// The newest note first, a line break between two notes that are both there.
QString joinedNote(const QString &newNote, const QString &storedNote)
{
    if (storedNote.isEmpty())
        return newNote;
    if (newNote.isEmpty())
        return storedNote;
    return newNote + QLatin1Char('\n') + storedNote;
}

} // namespace

// User 7 on server "host" gives "7&host", so equal user ids on two servers stay apart.
QString cartKey(int userId, const QString &server)
{
    return QString::number(userId) + QLatin1Char('&') + server;
}

// The pointer leads into carts and is good only while that map lives unchanged. Null means no cart
// under the key; a cart without lines gives an empty list.
const QList<Cart> *linesOf(const CartMap &carts, const QString &key)
{
    const qsizetype at = cartIndexOf(carts, key);
    return at < 0 ? nullptr : &carts[at].second;
}

MyCartsBloc::MyCartsBloc(ServerAddressSource serverAddress, std::shared_ptr<StateStorage> storage,
                         QObject *parent)
    : HydratedBloc(std::move(storage), MyCartsInitial{}, parent)
    , m_serverAddress(std::move(serverAddress))
{
    handleOneEventAtATime();
    on<SaveCartEvent>([this](SaveCartEvent e) -> QCoro::Task<> {
        save(e);
        co_return;
    });
    on<UpdateCartsEvent>([this](UpdateCartsEvent e) -> QCoro::Task<> {
        update(e);
        co_return;
    });
    on<RemoveMyCartsEvent>([this](RemoveMyCartsEvent e) -> QCoro::Task<> {
        remove(e);
        co_return;
    });
    hydrate();
}

// The address is asked for at every call, so after a change of server the next event works on
// another cart.
QString MyCartsBloc::keyOf(int userId) const
{
    const std::optional<QString> server = m_serverAddress ? m_serverAddress() : std::nullopt;
    return cartKey(userId, server.value_or(QString()));
}

void MyCartsBloc::save(const SaveCartEvent &event)
{
    const QString key = keyOf(event.userId);
    // A copy held for the whole method, because lines and stored point into it.
    const CartMap current = cartsOf(state());
    const Cart &added = event.cart;
    const QList<Cart> *lines = linesOf(current, key);
    if (!lines) {
        emit(MyCartsLoaded{withLines(current, key, {added}), added});
        return;
    }
    const auto stored = std::find_if(lines->begin(), lines->end(), [&](const Cart &line) {
        return line.idProduct == added.idProduct;
    });
    QList<Cart> updated;
    if (stored == lines->end()) {
        updated = QList<Cart>{added} + *lines;
    } else {
        // With 3 stored and 2 added, a limit of 5 accepts the sum and a limit of 4 refuses it.
        const int quantity = stored->quantity + added.quantity;
        // The limit carried by the new line decides; reaching it exactly is allowed.
        if (added.maxProductQuantity != -1 && quantity > added.maxProductQuantity) {
            // The error is a passing state: the second emit returns to the loaded state with the
            // same carts and no added line.
            emit(MyCartReachMaxError{current});
            emit(MyCartsLoaded{current, std::nullopt});
            return;
        }
        // Price, discount, limits and the rest come from the new line; only quantity and note
        // combine both.
        Cart merged = added;
        merged.quantity = quantity;
        merged.note = joinedNote(added.note, stored->note);
        const Cart replaced = *stored;
        // Merging B in A, B, C gives B', A, B, C here and B', A, C after the removal.
        updated = QList<Cart>{merged} + *lines;
        // The merged line moves to the front; the first line equal to the stored one goes.
        updated.removeAt(updated.indexOf(replaced));
    }
    emit(MyCartsLoaded{withLines(current, key, std::move(updated)), added});
}

void MyCartsBloc::update(const UpdateCartsEvent &event)
{
    const QString key = keyOf(event.userId);
    if (!linesOf(cartsOf(state()), key))
        return;
    emit(MyCartsLoaded{withLines(cartsOf(state()), key, event.carts), std::nullopt});
    // Reads the state anew, since the emit above has already put the changed carts there.
    emit(MyCartUpdated{cartsOf(state())});
}

void MyCartsBloc::remove(const RemoveMyCartsEvent &event)
{
    const QString key = keyOf(event.userId);
    const QList<Cart> *lines = linesOf(cartsOf(state()), key);
    if (!lines)
        return;
    QList<Cart> kept;
    for (const Cart &line : *lines)
        if (!event.productIds.contains(line.idProduct))
            kept.append(line);
    // Removing the last line leaves the key with an empty list, and ids that match nothing still
    // emit this state.
    emit(MyCartRemoved{withLines(cartsOf(state()), key, std::move(kept))});
}

std::optional<nlohmann::json> MyCartsBloc::toJson(const MyCartsState &state) const
{
    nlohmann::json carts = nlohmann::json::object();
    for (const auto &[key, lines] : cartsOf(state)) {
        nlohmann::json list = nlohmann::json::array();
        // The prefix is needed because the member toJson hides the record function of that name.
        for (const Cart &line : lines)
            list.push_back(zara::toJson(line));
        // A JSON object sorts its keys, so restored carts come back in key order, while lines keep
        // theirs.
        carts[key.toStdString()] = std::move(list);
    }
    return nlohmann::json{{"carts", std::move(carts)}};
}

// One cart that is not an array rejects the whole stored value. What is restored is a loaded
// state, whichever state was saved.
std::optional<MyCartsState> MyCartsBloc::fromJson(const nlohmann::json &json) const
{
    if (!json.is_object())
        return std::nullopt;
    const auto carts = json.find("carts");
    if (carts == json.end() || !carts->is_object())
        return std::nullopt;
    MyCartsLoaded restored;
    for (const auto &[key, value] : carts->items()) {
        if (!value.is_array())
            return std::nullopt;
        QList<Cart> lines;
        for (const auto &line : value)
            lines.append(zara::fromJson<Cart>(line));
        restored.carts.append({QString::fromStdString(key), std::move(lines)});
    }
    return MyCartsState(std::move(restored));
}

} // namespace zara::orders
