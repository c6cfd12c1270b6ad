/*
 * Makes the ticket screens for callers that know them only by name or through these static
 * functions. The registered factories turn loosely typed named values into typed options and wrap
 * results such as a picked or created ticket in a QVariant for onResult. The remaining functions
 * push a page over a navigator, read one ticket in the background and build the detail page for a
 * notification. No state is kept here: each call works on what it is given.
 */
#include "tickets/screens/ticket_screens.h"

#include "platform/guarded_zone.h"
#include "shared_screens/feature_screens.h"
#include "tickets/screens/ticket_creating.h"
#include "tickets/screens/ticket_detail.h"
#include "tickets/screens/ticket_editing_screen.h"
#include "tickets/screens/ticket_filter.h"
#include "tickets/screens/ticket_list_screen.h"
#include "tickets/screens/ticket_updating.h"
#include "tickets/ticket_calls.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"

#include <QPointer>

namespace zara::tickets {

// Each factory keeps its own copy of deps and calls it when a screen is opened, not at
// registration, so a screen gets what deps gives at that moment. The context is null because a
// screen opened by name has none here.
void TicketScreens::registerFeatureScreens(DepsSource deps)
{
    FeatureScreens::registerFactory(
        QStringLiteral("TicketList"), [deps](const FeatureScreenArgs &args) {
            TicketList::Options options;
            options.fullPage = args.values.value(QStringLiteral("page")).toBool();
            options.picker = args.values.value(QStringLiteral("sheet_mode")).toBool();
            // onPick is set only when there is a picker and somebody to take the result; otherwise
            // it stays at its default.
            if (options.picker && args.onResult) {
                auto onResult = args.onResult;
                options.onPick = [onResult](const Ticket &ticket) {
                    onResult(QVariant::fromValue(ticket));
                };
            }
            // A missing key gives an invalid QVariant, which leaves initialPresetId untouched;
            // toInt alone would turn it into preset 0.
            const QVariant preset = args.values.value(QStringLiteral("presetId"));
            if (preset.isValid())
                options.initialPresetId = preset.toInt();
            return new TicketList(deps(nullptr), std::move(options));
        });
    FeatureScreens::registerFactory(
        QStringLiteral("TicketCreating"), [deps](const FeatureScreenArgs &args) {
            return createTicketCreating(deps(nullptr), args.values, args.scrollController,
                                        args.onResult);
        });
    FeatureScreens::registerFactory(
        QStringLiteral("TicketUpdating"), [deps](const FeatureScreenArgs &args) {
            // A missing "ticket", or one of another type, gives a default-made Ticket rather than
            // an error, so the caller must pass it.
            return new TicketUpdating(deps(nullptr),
                                      args.values.value(QStringLiteral("ticket")).value<Ticket>());
        });
    FeatureScreens::registerFactory(
        QStringLiteral("TicketEditingScreen"), [deps](const FeatureScreenArgs &args) {
            return new TicketEditingScreen(
                deps(nullptr), args.values.value(QStringLiteral("ticket")).value<Ticket>());
        });
    FeatureScreens::registerFactory(
        QStringLiteral("TicketFilter"), [deps](const FeatureScreenArgs &args) {
            // Copied out of args because the handler runs later, when args may be gone.
            auto onResult = args.onResult;
            return new TicketFilter(deps(nullptr),
                                    args.values.value(QStringLiteral("filter")).toMap(),
                                    [onResult](const QVariantMap &map) {
                                        if (onResult)
                                            onResult(map);
                                    });
        });
}

QWidget *TicketScreens::createTicketCreating(TicketScreenDeps deps, const QVariantMap &values,
                                             ScrollController *scrollController,
                                             std::function<void(const QVariant &)> onCreated)
{
    TicketCreating::Options options;
    options.inSheet = values.value(QStringLiteral("sheet_mode")).toBool();
    options.scrollController = scrollController;
    const QVariant customer = values.value(QStringLiteral("customer"));
    // A missing key or a value of another type fails canConvert and leaves the option unset; the
    // same goes for the process unit below.
    if (customer.canConvert<customers::Customer>())
        options.customer = customer.value<customers::Customer>();
    const QVariant unit = values.value(QStringLiteral("process_unit"));
    if (unit.canConvert<ProcessUnit>())
        options.processUnit = unit.value<ProcessUnit>();
    const QVariant user = values.value(QStringLiteral("user_id"));
    // A null value is turned away as well, since toInt would make it user 0.
    if (user.isValid() && !user.isNull())
        options.userId = user.toInt();
    if (onCreated) {
        options.onCreated = [onCreated](const Ticket &ticket) {
            onCreated(QVariant::fromValue(ticket));
        };
    }
    return new TicketCreating(std::move(deps), std::move(options));
}

// Takes over page in every case: without a navigator it is deleted at once, so the caller must not
// use it after this call.
void TicketScreens::push(QWidget *context, QWidget *page)
{
    Navigator *navigator = Navigator::of(context);
    if (!navigator) {
        delete page;
        return;
    }
    auto pushed = navigator->push(new PageTransition(page, PageTransitionType::slideToLeft));
    Q_UNUSED(pushed);
}

void TicketScreens::readTicket(QObject *owner, std::shared_ptr<TicketCalls> calls, int id,
                               std::function<void(const Ticket &)> onRead)
{
    if (!calls)
        return;
    // The answer reaches onRead only if owner still exists when it arrives, so onRead may use
    // owner. A null owner means that onRead is not called.
    QPointer<QObject> alive(owner);
    spawn(
        [alive, calls, id, onRead]() -> QCoro::Task<> {
            try {
                auto request = calls->ticket(id);
                Ticket fresh = co_await request;
                // onRead runs inside the try, so a std::exception it throws is dropped like a
                // failed read.
                if (alive)
                    onRead(fresh);
            } catch (const std::exception &) {
            }
        },
        QStringLiteral("ticket read"));
}

QWidget *TicketScreens::createDetailFromNotification(TicketScreenDeps deps, Ticket ticket,
                                                     std::function<void(QVariant)> onTaskUpdate)
{
    TicketDetail::Callbacks callbacks;
    if (onTaskUpdate) {
        callbacks.onTaskUpdateSuccess = [onTaskUpdate](const std::optional<QVariant> &task) {
            // An update without a task is passed on as an invalid QVariant, so the receiver has to
            // check for it.
            onTaskUpdate(task.value_or(QVariant()));
        };
    }
    return new TicketDetail(std::move(deps), std::move(ticket), std::move(callbacks));
}

} // namespace zara::tickets
