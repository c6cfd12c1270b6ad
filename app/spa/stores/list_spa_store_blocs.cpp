/*
 * Runs the fetches of three state machines, one for the stores and two for the rooms of a store.
 * An event starts a coroutine that emits loading with the data held so far, awaits the repository,
 * then emits loaded or error. The two room machines share one template and differ in their state
 * types and emitter. A coroutine can outlast its machine, so a weak reference to m_alive is tested
 * after the await, before the machine is touched again.
 */
#include "spa/stores/list_spa_store_blocs.h"

#include "platform/guarded_zone.h"
#include "spa/stores/list_spa_stores_repository.h"

namespace zara::spa {

namespace {

// One room fetch of either room machine: loading with the rooms it had, then loaded with the
// answer or failed with the rooms current then.
template <typename Loading, typename Loaded, typename Error, typename Machine, typename Emit>
QCoro::Task<> fetchRooms(Machine *machine, std::weak_ptr<bool> alive,
                         std::shared_ptr<ListSpaStoresRepository> repository, qint64 storeId,
                         Emit emitState)
{
    Loading loading;
    // A new loading state starts with no rooms, so the current ones are copied in; otherwise the
    // list would vanish during the fetch.
    loading.rooms = roomsOf(machine->state());
    emitState(std::move(loading));
    // Still empty after the try block only if the request threw, which is how the failure is
    // recognised below.
    std::optional<ListRoomModel> answer;
    QString failure;
    try {
        auto request = repository->getListRoom(storeId);
        answer = co_await request;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    // Comes before both outcomes, because the error branch reads the machine and emitState goes
    // through a pointer to it.
    if (alive.expired())
        co_return;
    if (!answer) {
        Error error;
        // Read again after the await, since an overlapping fetch may have brought other rooms
        // meanwhile.
        error.rooms = roomsOf(machine->state());
        error.message = failure;
        emitState(std::move(error));
        co_return;
    }
    Loaded loaded;
    loaded.rooms = std::move(*answer);
    emitState(std::move(loaded));
}

} // namespace

ListSpaStoreBloc::ListSpaStoreBloc(std::shared_ptr<ListSpaStoresRepository> repository,
                                   QObject *parent)
    : Bloc(ListSpaStoresInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FetchListSpa>([this](FetchListSpa) { return fetch(); });
}

QCoro::Task<> ListSpaStoreBloc::fetch()
{
    // Taken before the await: m_alive is a member and cannot be read once the bloc is gone.
    std::weak_ptr<bool> alive = m_alive;
    ListSpaStoresLoading loading;
    static_cast<ListSpaStoresFields &>(loading) = storesFieldsOf(state());
    emit(std::move(loading));
    std::optional<ListSpaStore> answer;
    QString failure;
    try {
        auto request = m_repository->getListSpaStore();
        answer = co_await request;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired())
        co_return;
    if (!answer) {
        ListSpaStoresError error;
        static_cast<ListSpaStoresFields &>(error) = storesFieldsOf(state());
        error.message = failure;
        emit(std::move(error));
        co_return;
    }
    // The constructor derives the store options from this answer, so answer and options change in
    // one state.
    emit(ListSpaStoresLoaded(std::move(*answer)));
}

ListRoomsBloc::ListRoomsBloc(std::shared_ptr<ListSpaStoresRepository> repository, QObject *parent)
    : Bloc(ListRoomsInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FetchListRooms>([this](FetchListRooms event) {
        return fetchRooms<ListRoomsLoading, ListRoomsLoaded, ListRoomsError>(
            this, m_alive, m_repository, event.storeId,
            [this](ListRoomsState next) { emit(std::move(next)); });
    });
}

ListroomschangeBloc::ListroomschangeBloc(std::shared_ptr<ListSpaStoresRepository> repository,
                                         QObject *parent)
    : Bloc(ListroomschangeInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FetchListroomschange>([this](FetchListroomschange event) {
        return fetchRooms<ListroomschangeLoading, ListroomschangeLoaded, ListroomschangeError>(
            this, m_alive, m_repository, event.storeId,
            [this](ListroomschangeState next) { emit(std::move(next)); });
    });
}

} // namespace zara::spa
