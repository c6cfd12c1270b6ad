/*
 * Gives the ticket screens their wording by entry, so no screen carries literals of its own. A
 * caller names a TicketText value and asks an edition for it through the virtual text(), while
 * of() turns a language flag into one of the two editions. Editions are handed out as const
 * references, so a caller neither owns nor deletes the one it reads from.
 */
#pragma once

#include <QString>

namespace zara::tickets {

// The named entries of the ticket text table.
enum class TicketText {
    owner,
    customer,
    content,
    start,
    finish,
    ticketCreating,
    customerInformation,
    ticketInformation,
    create,
    ticketName,
    inputTicketName,
    ticketType,
    inputTicketType,
    followers,
    chooseFollowers,
    serviceCategory,
    chooseServiceCategory,
    relatedServiceCategories,
    chooseRelatedServiceCategories,
    serviceReason,
    chooseServiceReason,
    processUnit,
    chooseProcessUnit,
    chooseOwner,
    appointmentDate,
    chooseAppointmentDate,
    deadline,
    chooseDeadline,
    inputTicketContent,
    priority,
    choosePriority,
    contactChannel,
    chooseContactChannel,
    status,
    chooseStatus,
    solution,
    inputSolution,
    customerCode,
    inputCustomerCode,
    customerName,
    inputCustomerName,
    mainPhoneNumber,
    inputMainPhoneNumber,
    secondaryPhoneNumber,
    inputSecondaryPhoneNumber,
    email,
    inputEmail,
    unachievable,
    ticketCreated,
    information,
    task,
    history,
    taskCreating,
    request,
    edit,
    update,
    reset,
    apply,
    period,
    choosePeriod,
    storeName,
    chooseStore,
    assigner,
    chooseAssigner,
    creatingDate,
    updatingDate,
    noCustomerChosen,
    name,
    phoneNumber,
    requiredFieldsMissing,
    ticketUpdated,
    customerCreating,
    customerSearching,
    nextProcessUnit,
    nextSolver,
    updater,
    noUpdatesFound,
    files,
    requester,
    ticketList,
    inputSearchKeywords,
    reload,
    noTicketFoundIn,
    ticket,
    noChangeNoticed,
};

// The ticket feature's text table: a Vietnamese and an English edition; the screens take the
// edition of the active language.
class TicketTexts
{
public:
    virtual ~TicketTexts();
    virtual QString text(TicketText entry) const = 0;

    static const TicketTexts &vietnamese();
    static const TicketTexts &english();
    static const TicketTexts &of(bool vietnamese)
    {
        // The class name is needed here: the bool parameter shares its name with the static
        // function and hides it, so a bare vietnamese() would try to call a bool. english() has no
        // such clash.
        return vietnamese ? TicketTexts::vietnamese() : english();
    }
};

} // namespace zara::tickets
