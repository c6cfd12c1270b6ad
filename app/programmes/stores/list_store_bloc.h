#pragma once

#include "data/envelopes/single_list_bloc.h"
#include "programmes/stores/list_store_state.h"

#include <memory>

namespace zara::programmes {

class ListStoreRepository;

// The store list's states; nothing is stored.
struct ListStoreShape : CarriedFields<ListStoreFields, ListStoreLoading, ListStoreError>
{
    using Event = ListStoreEvent;
    using State = ListStoreState;
    using Initial = ListStoreInitial;
    using Loading = ListStoreLoading;
    using Loaded = ListStoreLoaded;
    using Error = ListStoreError;
    using Reset = ResetStores;
    using Answer = ListStoreModel;
    static constexpr bool stored = false;

    static Loaded loaded(Answer answer)
    {
        Loaded loaded;
        loaded.storeModel = std::move(answer);
        return loaded;
    }
};

// The signed-in user's stores. A fetch passes through loading (with the stores it had) and ends
// loaded or failed (keeping the stores current then); fetches overlap and the answer that arrives
// last stays. Nothing is stored; a reset (logout) returns to the empty start state.
class ListStoreBloc final : public SingleListBloc<ListStoreShape>
{
public:
    explicit ListStoreBloc(std::shared_ptr<ListStoreRepository> repository,
                           QObject *parent = nullptr);

private:
    std::shared_ptr<ListStoreRepository> m_repository;
};

} // namespace zara::programmes
