#pragma once

#include "platform/hydrated_bloc.h"
#include "spa/statuses/booking_status_state.h"

#include <memory>

namespace zara::spa {

class BookingStatusRepository;

// The catalogue of booking statuses. A load passes through loading and ends loaded, or failed
// with the list it had (an answer without statuses fails too: its errors, or "No statuses
// found"). Every state is stored as {"statuses": [...]} and restored as loaded; a reset
// (logout) returns to the empty start state and drops loads still under way.
class BookingStatusBloc final : public HydratedBloc<BookingStatusEvent, BookingStatusState>
{
public:
    BookingStatusBloc(std::shared_ptr<BookingStatusRepository> repository,
                      std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("BookingStatusBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const BookingStatusState &state) const override;
    std::optional<BookingStatusState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> fetch();
    void fail(QString message);

    std::shared_ptr<BookingStatusRepository> m_repository;
    quint64 m_resets = 0;
};

} // namespace zara::spa
