#pragma once

#include "auth/models/hide_phone_number_options.h"
#include "auth/models/permissions_checker.h"
#include "data/models/id_name.h"
#include "data/models/preset.h"
#include "data/models/process_unit.h"
#include "data/models/ticket.h"
#include "data/models/user.h"
#include "tickets/ticket_pulse.h"

#include <QList>
#include <QMetaObject>
#include <functional>

class QObject;
class QWidget;

namespace zara::tickets {

// The signed-in member of staff as the ticket forms and the filter need them: who they are,
// the process units they belong to and how phone numbers are masked for them.
struct TicketStaff
{
    int id = -1;
    QList<ProcessUnit> processUnits;
    HidePhoneNumberOptions hidePhone;

    bool hasProcessUnit(int unitId) const
    {
        for (const ProcessUnit &unit : processUnits) {
            if (unit.id == unitId)
                return true;
        }
        return false;
    }
};

// What the ticket feature asks of the application shell: the app-wide event bus that carries
// ticket changes between screens, the presets held by the preloads, the task owners, and a
// staff member's profile. The shell implements it over its state machines and controller and hands
// it in.
class TicketShell
{
public:
    virtual ~TicketShell();

    // A saved ticket, for every open page and card of it.
    virtual void updateTicketInfo(const Ticket &ticket) = 0;
    // A ticket whose tasks changed, for the cards to read again.
    virtual void refreshTicket(const Ticket &ticket) = 0;
    // The ticket lists are out of date.
    virtual void updateTicket() = 0;
    // The user created a ticket: the lists show the user's own.
    virtual void goToMyCreatedTicket() = 0;
    // Every list screen shows the tab of the preset with this id.
    virtual void goToTicketPreset(qint64 id) = 0;
    // The selected tab of every list screen goes back to its top.
    virtual void ticketScrollToTop() = 0;
    // Hands each ticket announcement of the bus to listener while context lives.
    virtual QMetaObject::Connection listen(QObject *context,
                                           std::function<void(const TicketPulse &)> listener) = 0;

    // The signed-in user's rights, as they are at the moment of asking.
    virtual PermissionsChecker permissions() const = 0;

    // The presets the preloads hold, and a fresher list written back there.
    virtual QList<Preset> presets() const = 0;
    virtual void setPresets(const QList<Preset> &presets) = 0;

    // The people tasks can be given to, sorted by name, as the task option lists hold them now
    // (the assigner list of the ticket filter).
    virtual QList<IdName> taskOwners() const = 0;
    // Tells changed while context lives whenever the task option lists change; nothing is told
    // while the task lists are not there.
    virtual QMetaObject::Connection listenTaskOwners(QObject *context,
                                                     std::function<void()> changed);

    // The signed-in member of staff as they are at the moment of asking (nobody when signed out).
    virtual TicketStaff staff() const;

    // Pushes the staff profile of user from the screen context.
    virtual void viewUserDetail(QWidget *context, const User &user) = 0;
};

} // namespace zara::tickets
