/*
 * Turns look-up events into loading, loaded and error states for a phone stock's detail.
 * CustomerDetailBloc hands each request to the inherited fetch and has its loaded states written
 * and read by CustomerDetailShape. CustomerDetailNotHydraBloc runs the same phone request in its
 * own coroutine and stores nothing.
 */
#include "campaigns/phone_stock/customer_detail_bloc.h"

#include "campaigns/phone_stock/customer_detail_repository.h"
#include "platform/guarded_zone.h"

#include <QDebug>

namespace zara::campaigns {

namespace {
// store and restore share this key; after a renaming, details stored under the former key would no
// longer be found.
constexpr const char *customerDetailPersistedField = "customer_detail";
}

CustomerDetailBloc::CustomerDetailBloc(std::shared_ptr<CustomerDetailRepository> repository,
                                       std::shared_ptr<StateStorage> storage, QObject *parent)
    : SingleListBloc(std::move(storage), QStringLiteral("CustomerDetailBloc"), parent)
    , m_repository(std::move(repository))
{
    const auto failed = [](const QString &failure) {
        qDebug().noquote() << "CustomerDetailBloc: the look-up failed:" << failure;
    };
    on<FetchCustomerDetail>([this, failed](FetchCustomerDetail event) {
        // The phone moves into the closure because the event is a parameter of the handler and
        // ends when the handler returns.
        return fetch([this, phone = std::move(
                                event.phone)] { return m_repository->getCustomerDetail(phone); },
                     failed);
    });
    on<FetchCustomerDetailById>([this, failed](FetchCustomerDetailById event) {
        return fetch(
            [this, id = event.idCampaignPhonestock] {
                return m_repository->getCustomerDetail1(id);
            },
            failed);
    });
}

std::optional<nlohmann::json> CustomerDetailShape::store(const CustomerDetailLoaded &loaded)
{
    return nlohmann::json{{customerDetailPersistedField, zara::toJson(loaded.customerDetail)}};
}

// Anything but an object, or an object whose detail is missing or null, restores nothing.
std::optional<CustomerDetailLoaded> CustomerDetailShape::restore(const nlohmann::json &json)
{
    if (!json.is_object())
        return std::nullopt;
    const auto it = json.find(customerDetailPersistedField);
    if (it == json.end() || it->is_null())
        return std::nullopt;
    return CustomerDetailLoaded{zara::fromJson<CustomerDetailModel>(*it)};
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
    // Taken before the wait, since the bloc may be destroyed while the request runs.
    std::weak_ptr<bool> alive = m_alive;
    emit(CustomerDetailNotHydraLoading{customerDetailOf(state())});
    std::optional<CustomerDetailModel> answer;
    QString failure;
    try {
        auto asking = m_repository->getCustomerDetail(phone);
        answer = co_await std::move(asking);
    } catch (...) {
        // The text is kept in a local, so that the check for a living bloc comes before any emit,
        // on failure as on success.
        failure = GuardedZone::describe(std::current_exception());
    }
    // From here on the members may be gone, so the coroutine ends without touching them.
    if (alive.expired())
        co_return;
    // The answer is empty only if the call or the wait threw. The error state then replaces the
    // detail that loading still carried with an empty one.
    if (!answer) {
        qDebug().noquote() << "CustomerDetailNotHydraBloc: the look-up failed:" << failure;
        emit(CustomerDetailNotHydraError{CustomerDetailModel{}, failure});
        co_return;
    }
    emit(CustomerDetailNotHydraLoaded{std::move(*answer)});
}

} // namespace zara::campaigns
