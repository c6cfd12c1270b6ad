/*
 * Joins a recording shell and the ticket backend into one set of dependencies that tests hand to
 * the screens they build. Data requests go through deps to the shared repository and get the
 * replies a test registered, while calls meant for the surrounding application end up in the shell
 * as text. Control comes back when a test, or goToTicketPreset, sends a pulse to the listeners.
 * Since shell and deps.shell are one object, a change to held or rights shows the next time a
 * screen asks. Tests fill held and register replies before they build a screen.
 */
#pragma once

// The ticket screens' fixture: the ticket logic tests' backend and repository, the presets state
// machine on them, and a shell port that records what the screens ask and replays bus pulses.
#include "data/record/record.h"
#include "tickets/screens/ticket_screen_deps.h"
#include "tickets/ticket_backend_test.h"
#include "tickets/ticket_calls.h"
#include "tickets/ticket_presets_bloc.h"
#include "tickets/ticket_shell.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace zara::test {

class FakeTicketShell final : public tickets::TicketShell
{
public:
    // Tests compare these entries as whole strings, for example "setPresets 2" or
    // "goToTicketPreset 2", so a change in wording breaks them.
    QStringList calls;
    QList<Preset> held;
    PermissionsChecker rights;
    QList<IdName> assigners;
    tickets::TicketStaff me;

    void updateTicketInfo(const tickets::Ticket &t) override
    {
        calls << QStringLiteral("updateTicketInfo %1").arg(t.id);
    }
    void refreshTicket(const tickets::Ticket &t) override
    {
        calls << QStringLiteral("refreshTicket %1").arg(t.id);
    }
    void updateTicket() override { calls << QStringLiteral("updateTicket"); }
    void goToMyCreatedTicket() override { calls << QStringLiteral("goToMyCreatedTicket"); }
    // The pulse is sent before this method returns, so listeners have already reacted when the
    // caller goes on.
    void goToTicketPreset(qint64 id) override
    {
        calls << QStringLiteral("goToTicketPreset %1").arg(id);
        pulse(tickets::ticket_pulses::PresetChanged{id});
    }
    void ticketScrollToTop() override { calls << QStringLiteral("ticketScrollToTop"); }
    // The returned connection is empty, so disconnecting it has no effect. A registration ends
    // when its context is destroyed, which turns the QPointer null.
    QMetaObject::Connection listen(QObject *context,
                                   std::function<void(const tickets::TicketPulse &)> f) override
    {
        m_listeners.push_back({QPointer<QObject>(context), std::move(f)});
        return {};
    }
    PermissionsChecker permissions() const override { return rights; }
    QList<IdName> taskOwners() const override { return assigners; }
    tickets::TicketStaff staff() const override { return me; }
    QList<Preset> presets() const override { return held; }
    void setPresets(const QList<Preset> &presets) override
    {
        calls << QStringLiteral("setPresets %1").arg(presets.size());
        held = presets;
    }
    void viewUserDetail(QWidget *, const User &user) override
    {
        calls << QStringLiteral("viewUserDetail %1").arg(user.id);
    }

    // Hands a pulse to every listener whose context still lives.
    void pulse(const tickets::TicketPulse &p)
    {
        // The loop runs over a copy because a callback may call listen, and growing the vector
        // would invalidate the iterators. A listener added that way gets the next pulse, not this
        // one. The context is tested just before each call, as an earlier callback may have
        // destroyed it.
        const auto listeners = m_listeners;
        for (const auto &[context, f] : listeners)
            if (context)
                f(p);
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::function<void(const tickets::TicketPulse &)>>>
        m_listeners;
};

class TicketScreensTest : public TicketBackendTest
{
protected:
    TicketScreensTest()
    {
        // The base class is constructed first, so repository already exists here. The bloc and the
        // calls share it, which puts their requests on one backend.
        presetsBloc = std::make_shared<tickets::TicketPresetsBloc>(repository);
        shell = std::make_shared<FakeTicketShell>();
        deps.shell = shell;
        deps.calls = tickets::RepositoryTicketCalls::over(repository);
        deps.presets = presetsBloc;
        deps.vietnamese = false;
    }

    // The path has to match exactly and carries no query, so requests for different pages of one
    // list add up.
    int requestsTo(const QString &path) const { return int(requestedPaths().count(path)); }

    // The plain text has blanks around it and the content has markup, so a card has to cope with
    // both. Customer, solver and times are the same for every id.
    static tickets::Ticket ticket(int id, int percent = -1, int status = 1, int priority = 1)
    {
        tickets::Ticket t;
        t.id = id;
        t.info.name = QStringLiteral("Ticket %1").arg(id);
        t.info.plainContent = QStringLiteral("  The printer on floor %1 is jammed  ").arg(id);
        t.info.content = QStringLiteral("<p>The printer on floor <b>%1</b> is jammed</p>").arg(id);
        t.info.status.id = status;
        t.info.status.name = QStringLiteral("Status %1").arg(status);
        t.priority.id = priority;
        t.priority.name = QStringLiteral("Priority %1").arg(priority);
        t.progress.percent = percent;
        t.customer.id = 7;
        t.customer.name = QStringLiteral("Lan Nguyen");
        t.users.solver.id = 3;
        t.users.solver.fullName = QStringLiteral("Minh Tran");
        t.time.start = QStringLiteral("01/12/2026 08:00");
        t.time.deadline = QStringLiteral("05/12/2026 17:00");
        return t;
    }

    static nlohmann::json page(const QList<tickets::Ticket> &tickets, int totalPage)
    {
        // Starting from an explicit array makes an empty list come out as [] rather than null.
        nlohmann::json data = nlohmann::json::array();
        for (const tickets::Ticket &t : tickets)
            data.push_back(zara::toJson(t));
        // totalPage is taken as given, not worked out from the tickets: page({}, 0) gives an empty
        // data array and a totalPage of 0.
        return {{"data", data}, {"meta", {{"totalPage", totalPage}}}};
    }

    static inline const QString kIndex = QStringLiteral("/apiv2/v2/feedback/index");
    static inline const QString kInfo = QStringLiteral("/apiv2/v2/feedback/info");
    static inline const QString kPresets = QStringLiteral("/apiv2/feedback/get-presets");

    std::shared_ptr<tickets::TicketPresetsBloc> presetsBloc;
    std::shared_ptr<FakeTicketShell> shell;
    tickets::TicketScreenDeps deps;
};

} // namespace zara::test
