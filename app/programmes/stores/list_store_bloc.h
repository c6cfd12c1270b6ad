#pragma once

#include "platform/bloc.h"
#include "programmes/stores/list_store_state.h"

#include <memory>

namespace zara::programmes {

class ListStoreRepository;

// The signed-in user's stores. A fetch passes through loading (with the stores it had) and ends
// loaded or failed (keeping the stores current then); fetches overlap and the answer that arrives
// last stays. Nothing is stored; a reset (logout) returns to the empty start state.
class ListStoreBloc final : public Bloc<ListStoreEvent, ListStoreState>
{
public:
    explicit ListStoreBloc(std::shared_ptr<ListStoreRepository> repository,
                           QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("ListStoreBloc"); }

private:
    QCoro::Task<> fetch();

    std::shared_ptr<ListStoreRepository> m_repository;
    quint64 m_resets = 0;
};

} // namespace zara::programmes
