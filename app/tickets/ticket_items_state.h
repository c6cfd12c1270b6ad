#pragma once

#include "data/models/id_name.h"
#include "data/models/priority.h"
#include "data/models/status.h"
#include "data/models/type_model.h"

#include <QList>
#include <QString>
#include <variant>

namespace zara::tickets {

// The pick lists of the ticket forms and filters: eight base lists and three that depend on a
// choice (related categories of a service category, reasons of a related category, owners of a
// process unit), each in the server's order. Stores take no part in equality.
struct TicketItemsLists
{
    QList<TypeModel> types;
    QList<IdName> users;
    QList<IdName> stores;
    QList<IdName> serviceCategories;
    QList<IdName> relatedServiceCategories;
    QList<IdName> serviceReasons;
    QList<IdName> processUnits;
    QList<IdName> processUnitOwners;
    QList<Priority> priorities;
    QList<IdName> contactChannels;
    QList<Status> statuses;

    friend bool operator==(const TicketItemsLists &a, const TicketItemsLists &b)
    {
        return a.types == b.types && a.users == b.users &&
               a.serviceCategories == b.serviceCategories &&
               a.relatedServiceCategories == b.relatedServiceCategories &&
               a.serviceReasons == b.serviceReasons && a.processUnits == b.processUnits &&
               a.processUnitOwners == b.processUnitOwners && a.priorities == b.priorities &&
               a.contactChannels == b.contactChannels && a.statuses == b.statuses;
    }
};

struct TicketItemsInitial : TicketItemsLists
{
    friend bool operator==(const TicketItemsInitial &, const TicketItemsInitial &) = default;
};
// A load is under way; the list being loaded is already empty.
struct TicketItemsLoading : TicketItemsLists
{
    friend bool operator==(const TicketItemsLoading &, const TicketItemsLoading &) = default;
};
struct TicketItemsLoaded : TicketItemsLists
{
    friend bool operator==(const TicketItemsLoaded &, const TicketItemsLoaded &) = default;
};
struct TicketItemsError : TicketItemsLists
{
    QString error;
    friend bool operator==(const TicketItemsError &, const TicketItemsError &) = default;
};

using TicketItemsState =
    std::variant<TicketItemsInitial, TicketItemsLoading, TicketItemsLoaded, TicketItemsError>;

inline const TicketItemsLists &ticketItemsOf(const TicketItemsState &state)
{
    return std::visit([](const auto &s) -> const TicketItemsLists & { return s; }, state);
}

// The eight base lists, one request after the other.
struct GetTicketItemsEvent
{
};
struct GetRelatedServiceCategoriesEvent
{
    int idServiceCategory = -1;
};
struct GetServiceReasonsEvent
{
    int idRelated = -1;
};
struct GetProcessUnitOwnersEvent
{
    int idProcessUnit = -1;
};
// The three dependent lists emptied, without a request.
struct RefreshTicketItemsEvent
{
};
// Back to the empty start state (at logout).
struct ResetTicketItemsEvent
{
};

using TicketItemsEvent =
    std::variant<GetTicketItemsEvent, GetRelatedServiceCategoriesEvent, GetServiceReasonsEvent,
                 GetProcessUnitOwnersEvent, RefreshTicketItemsEvent, ResetTicketItemsEvent>;

} // namespace zara::tickets
