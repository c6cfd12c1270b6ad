#pragma once

#include "campaigns/phone_stock/customer_detail_state.h"
#include "platform/bloc.h"
#include "platform/hydrated_bloc.h"

#include <memory>

namespace zara::campaigns {

class CustomerDetailRepository;

// The detail of one phone stock, shared by the screens that show it. A look-up passes through
// loading (with the detail shown so far), then emits the answer as it came, or an error with the
// empty detail; look-ups overlap and the answer that arrives last stays. Only loaded states are
// persisted, as {"customer_detail": detail}. A reset (logout) empties it and drops the answer of
// a look-up still running.
class CustomerDetailBloc final : public HydratedBloc<CustomerDetailEvent, CustomerDetailState>
{
public:
    CustomerDetailBloc(std::shared_ptr<CustomerDetailRepository> repository,
                       std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("CustomerDetailBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const CustomerDetailState &state) const override;
    std::optional<CustomerDetailState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> lookUp(std::optional<QString> phone, qint64 idCampaignPhonestock);

    std::shared_ptr<CustomerDetailRepository> m_repository;
    int m_resets = 0;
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
