#pragma once

#include "platform/hydrated_bloc.h"
#include "spa/booking_spa/booking_spa_state.h"

#include <memory>

namespace zara::spa {

class BookingSpaRepository;

// Carries one booking state record. Its create event has nothing behind it (the repository
// offers no operation) and always ends failed, without a request, keeping the record. A record
// reaches it only from the stored state: only the loaded state is stored, as {"booking_spa"}. A
// reset (logout) returns to the empty start state.
class BookingSpaBloc final : public HydratedBloc<BookingSpaEvent, BookingSpaState>
{
public:
    static constexpr const char *unavailableMessage =
        "Creating a spa booking through this state is not available";

    BookingSpaBloc(std::shared_ptr<BookingSpaRepository> repository,
                   std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("BookingSpaBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const BookingSpaState &state) const override;
    std::optional<BookingSpaState> fromJson(const nlohmann::json &json) const override;

private:
    std::shared_ptr<BookingSpaRepository> m_repository;
};

} // namespace zara::spa
