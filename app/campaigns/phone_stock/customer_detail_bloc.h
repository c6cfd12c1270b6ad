#pragma once

#include "campaigns/phone_stock/customer_detail_state.h"
#include "data/envelopes/single_list_bloc.h"
#include "platform/bloc.h"

#include <memory>

namespace zara::campaigns {

class CustomerDetailRepository;

// The detail's states, stored as {"customer_detail": detail}. A failure shows the empty detail,
// not the one shown before.
struct CustomerDetailShape
{
    using Event = CustomerDetailEvent;
    using State = CustomerDetailState;
    using Initial = CustomerDetailInitial;
    using Loading = CustomerDetailLoading;
    using Loaded = CustomerDetailLoaded;
    using Error = CustomerDetailError;
    using Reset = ResetCustomerDetail;
    using Answer = CustomerDetailModel;
    static constexpr bool stored = true;

    static Loading loading(const State &current) { return Loading{customerDetailOf(current)}; }
    static Error error(const State &, QString message)
    {
        return Error{CustomerDetailModel{}, std::move(message)};
    }
    static Loaded loaded(Answer answer) { return Loaded{std::move(answer)}; }
    static std::optional<nlohmann::json> store(const Loaded &loaded);
    static std::optional<Loaded> restore(const nlohmann::json &json);
};

// The detail of one phone stock, shared by the screens that show it. A look-up passes through
// loading (with the detail shown so far), then emits the answer as it came, or an error with the
// empty detail; look-ups overlap and the answer that arrives last stays. Only loaded states are
// persisted, as {"customer_detail": detail}. A reset (logout) empties it and drops the answer of
// a look-up still running.
// It looks up by phone or by the phone stock's id, one event each.
class CustomerDetailBloc final : public SingleListBloc<CustomerDetailShape>
{
public:
    CustomerDetailBloc(std::shared_ptr<CustomerDetailRepository> repository,
                       std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

private:
    std::shared_ptr<CustomerDetailRepository> m_repository;
};

// The same look-up by phone, kept in memory only, for the booking and gift forms.
class CustomerDetailNotHydraBloc final
    : public Bloc<CustomerDetailNotHydraEvent, CustomerDetailNotHydraState>
{
public:
    explicit CustomerDetailNotHydraBloc(std::shared_ptr<CustomerDetailRepository> repository,
                                        QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("CustomerDetailNotHydraBloc"); }

private:
    QCoro::Task<> lookUp(QString phone);

    std::shared_ptr<CustomerDetailRepository> m_repository;
};

} // namespace zara::campaigns
