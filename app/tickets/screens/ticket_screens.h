#pragma once

#include "data/models/ticket.h"
#include "tickets/screens/ticket_screen_deps.h"

#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace zara {
class ScrollController;
}

namespace zara::tickets {

class TicketCalls;

// How the ticket screens are made by name for the rest of the application.
class TicketScreens final
{
public:
    // Gives the dependencies of a screen opened from context (null when opened without one).
    using DepsSource = std::function<TicketScreenDeps(QWidget *context)>;

    // Registers "TicketList" with the dashboard's feature screens: arguments "page" (a full
    // page), "sheet_mode" (the picker, its result the picked ticket) and "presetId"; neither
    // flag gives the home screen's section.
    // Also registers the forms: "TicketCreating" ("sheet_mode", "customer", "process_unit",
    // "user_id", the created ticket as result), "TicketUpdating" and "TicketEditingScreen"
    // ("ticket"), and "TicketFilter" ("filter", the applied map as result).
    static void registerFeatureScreens(DepsSource deps);
    // The new-ticket form made from named values (those of "TicketCreating"); without
    // onCreated, a creation gives way to the ticket's page.
    static QWidget *createTicketCreating(TicketScreenDeps deps, const QVariantMap &values,
                                         ScrollController *scrollController,
                                         std::function<void(const QVariant &)> onCreated);
    // The page of a ticket opened from a notification: a changed task is told to onTaskUpdate;
    // saves of the ticket are told to nobody.
    // Pushes page over the navigator of context, sliding in from the right.
    static void push(QWidget *context, QWidget *page);
    // Reads the ticket with id and hands it to onRead while owner lives; a failure is dropped.
    static void readTicket(QObject *owner, std::shared_ptr<TicketCalls> calls, int id,
                           std::function<void(const Ticket &)> onRead);
    static QWidget *createDetailFromNotification(TicketScreenDeps deps, Ticket ticket,
                                                 std::function<void(QVariant)> onTaskUpdate);
};

} // namespace zara::tickets
