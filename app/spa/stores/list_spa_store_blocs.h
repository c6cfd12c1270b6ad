#pragma once

#include "platform/bloc.h"
#include "spa/stores/list_spa_store_state.h"

#include <memory>

namespace zara::spa {

class ListSpaStoresRepository;

// The spa stores. A fetch passes through loading (with the stores it had) and ends loaded with
// the answer, whatever its "success" says, or failed keeping the stores current then; fetches
// overlap and the answer that arrives last stays. Nothing is stored.
class ListSpaStoreBloc final : public Bloc<ListSpaStoreEvent, ListSpaStoresState>
{
public:
    explicit ListSpaStoreBloc(std::shared_ptr<ListSpaStoresRepository> repository,
                              QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("ListSpaStoreBloc"); }

private:
    QCoro::Task<> fetch();

    std::shared_ptr<ListSpaStoresRepository> m_repository;
};

// The rooms and beds of the store picked on the spa booking screen; fetches behave as the
// stores' do.
class ListRoomsBloc final : public Bloc<ListRoomsEvent, ListRoomsState>
{
public:
    explicit ListRoomsBloc(std::shared_ptr<ListSpaStoresRepository> repository,
                           QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("ListRoomsBloc"); }

private:
    std::shared_ptr<ListSpaStoresRepository> m_repository;
};

// The same as ListRoomsBloc for the store picked inside the booking form, so that changing it
// there leaves the screen's calendars alone.
class ListroomschangeBloc final : public Bloc<ListroomschangeEvent, ListroomschangeState>
{
public:
    explicit ListroomschangeBloc(std::shared_ptr<ListSpaStoresRepository> repository,
                                 QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("ListroomschangeBloc"); }

private:
    std::shared_ptr<ListSpaStoresRepository> m_repository;
};

} // namespace zara::spa
