#pragma once

#include "orders/cart/my_carts_state.h"
#include "platform/hydrated_bloc.h"

#include <functional>
#include <memory>

namespace zara::orders {

// The carts of every user of every server used on this computer, kept only here (no request is
// made): each user sees the lines under the key of the user's id and the server saved now, read
// at every event. Events are handled one after the other. Persisted under "MyCartsBloc" as
// {"carts": {key: [lines]}}; nothing resets it, logout included.
class MyCartsBloc final : public HydratedBloc<MyCartsEvent, MyCartsState>
{
public:
    // The saved server address, or none.
    using ServerAddressSource = std::function<std::optional<QString>()>;

    MyCartsBloc(ServerAddressSource serverAddress, std::shared_ptr<StateStorage> storage,
                QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("MyCartsBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const MyCartsState &state) const override;
    std::optional<MyCartsState> fromJson(const nlohmann::json &json) const override;

private:
    QString keyOf(int userId) const;
    void save(const SaveCartEvent &event);
    void update(const UpdateCartsEvent &event);
    void remove(const RemoveMyCartsEvent &event);

    ServerAddressSource m_serverAddress;
};

} // namespace zara::orders
