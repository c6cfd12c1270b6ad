/*
 * Loads the option lists and publishes them as states. An event leads to getTicketItems, which
 * runs eight requests in sequence, or to getDependent, which the three dependent handlers share by
 * passing a member pointer and a fetch; refresh and reset emit at once without a request. Loading
 * and error states start from the lists in the current state, so base lists stay available while a
 * load runs or after it fails.
 */
#include "tickets/ticket_items_bloc.h"

#include "data/record/record.h"
#include "tickets/ticket_debug_log.h"
#include "tickets/ticket_repository.h"

namespace zara::tickets {

namespace {

// Works on its own copy, so the bloc's current state is untouched until the result is emitted.
TicketItemsLists withoutDependentLists(TicketItemsLists lists)
{
    lists.relatedServiceCategories.clear();
    lists.serviceReasons.clear();
    lists.processUnitOwners.clear();
    return lists;
}

QString ticketTypesText(const QList<TypeModel> &types)
{
    QStringList texts;
    for (const TypeModel &type : types)
        texts << zara::toText(type);
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

TicketItemsBloc::TicketItemsBloc(std::shared_ptr<TicketRepository> repository, QObject *parent)
    : Bloc(TicketItemsInitial{}, parent)
    , m_repository(std::move(repository))
{
    handleOneEventAtATime();
    on<GetTicketItemsEvent>([this](GetTicketItemsEvent) { return getTicketItems(); });
    on<GetRelatedServiceCategoriesEvent>([this](GetRelatedServiceCategoriesEvent e) {
        // The fetch holds its own shared_ptr and a copy of the event, so it does not reach back
        // into this bloc.
        auto repository = m_repository;
        return getDependent(&TicketItemsLists::relatedServiceCategories, [repository, e] {
            return repository->getTicketRelated(e.idServiceCategory);
        });
    });
    on<GetServiceReasonsEvent>([this](GetServiceReasonsEvent e) {
        auto repository = m_repository;
        return getDependent(&TicketItemsLists::serviceReasons, [repository, e] {
            return repository->getTicketServiceReasons(e.idRelated);
        });
    });
    on<GetProcessUnitOwnersEvent>([this](GetProcessUnitOwnersEvent e) {
        auto repository = m_repository;
        return getDependent(&TicketItemsLists::processUnitOwners, [repository, e] {
            return repository->getTicketProcessUnitOwners(e.idProcessUnit);
        });
    });
    on<RefreshTicketItemsEvent>([this](RefreshTicketItemsEvent) -> QCoro::Task<> {
        emit(TicketItemsLoaded{withoutDependentLists(ticketItemsOf(state()))});
        co_return;
    });
    on<ResetTicketItemsEvent>([this](ResetTicketItemsEvent) -> QCoro::Task<> {
        emit(TicketItemsInitial{});
        co_return;
    });
}

QCoro::Task<> TicketItemsBloc::getTicketItems()
{
    std::weak_ptr<bool> alive = m_alive;
    emit(TicketItemsLoading{withoutDependentLists(ticketItemsOf(state()))});
    // Collected apart from the state: if the sixth request throws, the five lists already received
    // are dropped and the earlier base lists stay.
    TicketItemsLoaded loaded;
    QString failure;
    bool failed = false;
    try {
        auto types = m_repository->getTicketTypes();
        loaded.types = co_await types;
        auto users = m_repository->getTicketUsers();
        loaded.users = co_await users;
        auto categories = m_repository->getTicketServiceCategories();
        loaded.serviceCategories = co_await categories;
        auto stores = m_repository->getStores();
        loaded.stores = co_await stores;
        auto units = m_repository->getTicketProcessUnits();
        loaded.processUnits = co_await units;
        auto priorities = m_repository->getTicketPriorities();
        loaded.priorities = co_await priorities;
        auto channels = m_repository->getTicketContactChannels();
        loaded.contactChannels = co_await channels;
        auto statuses = m_repository->getTicketStatuses();
        loaded.statuses = co_await statuses;
    } catch (...) {
        // current_exception() is set only while the handler runs, so the text is taken here and
        // used further down.
        failure = GuardedZone::describe(std::current_exception());
        failed = true;
    }
    if (alive.expired())
        co_return;
    if (failed) {
        qCDebug(lcTicketDebug).noquote() << "Lỗi khi lấy dữ liệu: " + failure;
        TicketItemsError error{withoutDependentLists(ticketItemsOf(state()))};
        error.error = failure;
        emit(error);
        co_return;
    }
    qCDebug(lcTicketDebug).noquote() << "Ticket types received: " + ticketTypesText(loaded.types);
    emit(loaded);
}

QCoro::Task<> TicketItemsBloc::getDependent(DependentList list, DependentFetch fetch)
{
    // A weak handle can be tested after the await without touching the bloc, whose members may be
    // gone by then.
    std::weak_ptr<bool> alive = m_alive;
    // Only the chosen list is emptied; asking for owners leaves reasons already loaded in place.
    TicketItemsLoading loading{ticketItemsOf(state())};
    (loading.*list).clear();
    emit(loading);
    // Stays unset only if the request throws, so an empty answer still counts as loaded and not as
    // an error.
    std::optional<QList<IdName>> received;
    QString failure;
    try {
        auto request = fetch();
        received = co_await request;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired())
        co_return;
    if (!received) {
        TicketItemsError error{ticketItemsOf(state())};
        (error.*list).clear();
        error.error = failure;
        emit(error);
        co_return;
    }
    // The state is read again after the await, and its other lists are kept while this one is
    // filled.
    TicketItemsLoaded loaded{ticketItemsOf(state())};
    loaded.*list = std::move(*received);
    emit(loaded);
}

} // namespace zara::tickets
