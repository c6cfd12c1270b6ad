#include "campaigns/phone_stock/customer_detail_bloc.h"

#include "campaigns/phone_stock/customer_detail_repository.h"
#include "platform/guarded_zone.h"

#include <QDebug>

namespace zara::campaigns {

namespace {
constexpr const char *customerDetailPersistedField = "customer_detail";
}

CustomerDetailBloc::CustomerDetailBloc(std::shared_ptr<CustomerDetailRepository> repository,
                                       std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), CustomerDetailInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FetchCustomerDetail>(
        [this](FetchCustomerDetail event) { return lookUp(std::move(event.phone), 0); });
    on<FetchCustomerDetailById>([this](FetchCustomerDetailById event) {
        return lookUp(std::nullopt, event.idCampaignPhonestock);
    });
    on<ResetCustomerDetail>([this](ResetCustomerDetail) -> QCoro::Task<> {
        ++m_resets;
        emit(CustomerDetailInitial{});
        co_return;
    });
    hydrate();
}

std::optional<nlohmann::json> CustomerDetailBloc::toJson(const CustomerDetailState &state) const
{
    if (const auto *loaded = std::get_if<CustomerDetailLoaded>(&state))
        return nlohmann::json{{customerDetailPersistedField, zara::toJson(loaded->customerDetail)}};
    return std::nullopt;
}

std::optional<CustomerDetailState> CustomerDetailBloc::fromJson(const nlohmann::json &json) const
{
    if (!json.is_object())
        return std::nullopt;
    const auto it = json.find(customerDetailPersistedField);
    if (it == json.end() || it->is_null())
        return std::nullopt;
    return CustomerDetailState(CustomerDetailLoaded{zara::fromJson<CustomerDetailModel>(*it)});
}

QCoro::Task<> CustomerDetailBloc::lookUp(std::optional<QString> phone, qint64 idCampaignPhonestock)
{
    std::weak_ptr<bool> alive = m_alive;
    const int resets = m_resets;
    emit(CustomerDetailLoading{customerDetailOf(state())});
    std::optional<CustomerDetailModel> answer;
    QString failure;
    try {
        if (phone) {
            auto asking = m_repository->getCustomerDetail(*phone);
            answer = co_await std::move(asking);
        } else {
            auto asking = m_repository->getCustomerDetail1(idCampaignPhonestock);
            answer = co_await std::move(asking);
        }
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!answer) {
        qDebug().noquote() << "CustomerDetailBloc: the look-up failed:" << failure;
        emit(CustomerDetailError{CustomerDetailModel{}, failure});
        co_return;
    }
    emit(CustomerDetailLoaded{std::move(*answer)});
}

CustomerDetailNotHydraBloc::CustomerDetailNotHydraBloc(
    std::shared_ptr<CustomerDetailRepository> repository, QObject *parent)
    : Bloc(CustomerDetailNotHydraInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FetchCustomerDetailNotHydra>(
        [this](FetchCustomerDetailNotHydra event) { return lookUp(std::move(event.phone)); });
}

QCoro::Task<> CustomerDetailNotHydraBloc::lookUp(QString phone)
{
    std::weak_ptr<bool> alive = m_alive;
    emit(CustomerDetailNotHydraLoading{customerDetailOf(state())});
    std::optional<CustomerDetailModel> answer;
    QString failure;
    try {
        auto asking = m_repository->getCustomerDetail(phone);
        answer = co_await std::move(asking);
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired())
        co_return;
    if (!answer) {
        qDebug().noquote() << "CustomerDetailNotHydraBloc: the look-up failed:" << failure;
        emit(CustomerDetailNotHydraError{CustomerDetailModel{}, failure});
        co_return;
    }
    emit(CustomerDetailNotHydraLoaded{std::move(*answer)});
}

} // namespace zara::campaigns
