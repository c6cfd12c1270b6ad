/*
 * Loads the exception requests through the repository and turns states into JSON and back for
 * storage. A load and a reset can overlap, because the load is suspended while it waits for the
 * answer. They are kept apart by the counter m_resets, which the load compares after the wait.
 */
#include "campaigns/exceptions/get_confirm_user_bloc.h"

#include "campaigns/exceptions/confirm_user_repository.h"
#include "platform/guarded_zone.h"

#include <QDebug>

namespace zara::campaigns {

namespace {
constexpr const char *confirmUserPersistedField = "customer_detail";
}

GetConfirmUserBloc::GetConfirmUserBloc(std::shared_ptr<ConfirmUserRepository> repository,
                                       std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), GetConfirmUserInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FetchConfirmUserList>([this](FetchConfirmUserList) { return load(); });
    on<ResetConfirmUserList>([this](ResetConfirmUserList) -> QCoro::Task<> {
        // A load still running drops its answer: nothing of the last user comes back.
        ++m_resets;
        emit(GetConfirmUserInitial{});
        co_return;
    });
    // Called in this constructor's body because the fromJson override cannot be reached while the
    // base class is still being constructed.
    hydrate();
}

std::optional<nlohmann::json> GetConfirmUserBloc::toJson(const GetConfirmUserState &state) const
{
    if (const auto *loaded = std::get_if<GetConfirmUserLoaded>(&state))
        return nlohmann::json{{confirmUserPersistedField, zara::toJson(loaded->list)}};
    return std::nullopt;
}

std::optional<GetConfirmUserState> GetConfirmUserBloc::fromJson(const nlohmann::json &json) const
{
    if (!json.is_object())
        return std::nullopt;
    const auto it = json.find(confirmUserPersistedField);
    if (it == json.end() || it->is_null())
        return std::nullopt;
    return GetConfirmUserState(GetConfirmUserLoaded{zara::fromJson<ConfirmUserList>(*it)});
}

QCoro::Task<> GetConfirmUserBloc::load()
{
    std::weak_ptr<bool> alive = m_alive;
    // A load that starts at 0 and finds 1 after the wait knows that a reset came between, and
    // emits nothing.
    const int resets = m_resets;
    emit(GetConfirmUserLoading{confirmUserListOf(state())});
    std::optional<ConfirmUserList> answer;
    QString failure;
    try {
        auto fetch = m_repository->getConfirmUser();
        answer = co_await std::move(fetch);
    } catch (...) {
        // The text is taken inside the handler, while the exception is still current.
        failure = GuardedZone::describe(std::current_exception());
    }
    // The alive test must come first: once the bloc is gone, m_resets may not be read.
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!answer) {
        qDebug().noquote() << "GetConfirmUserBloc: load failed";
        emit(GetConfirmUserError{{}, failure});
        co_return;
    }
    emit(GetConfirmUserLoaded{std::move(*answer)});
}

} // namespace zara::campaigns
