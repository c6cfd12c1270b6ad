/*
 * Connects the customer screens to the name-based FeatureScreens registry. Each factory translates
 * the loosely typed FeatureScreenArgs into one screen's own options and returns a new widget. The
 * list, creating and detail screens call deps when they are made, while notes and history work
 * from the passed values alone. Uninstalling removes the same names again.
 */
#include "customers/screens/customer_screens.h"

#include "customers/screens/customer_creating.h"
#include "customers/screens/customer_detail.h"
#include "customers/screens/customer_history.h"
#include "customers/screens/customer_list.h"
#include "customers/screens/customer_notes.h"
#include "shared_screens/feature_screens.h"
#include "ui/sizing/active_window_unit.h"
#include "ui/sizing/static_relative_builder.h"

#include <QApplication>

namespace zara::customers {

namespace {

// Must match the names registered in install; one missing here would stay registered after
// uninstall.
constexpr const char *kCustomerScreenNames[] = {"CustomerList", "CustomerCreating", "CustomerNotes",
                                                "CustomerHistory", "CustomerDetail"};

} // namespace

void CustomerScreens::install(std::function<CustomerScreensDeps()> deps)
{
    // The lambda copies deps, so the factory can still call it after install has returned.
    FeatureScreens::registerFactory(
        QStringLiteral("CustomerList"), [deps](const FeatureScreenArgs &args) -> QWidget * {
            CustomerList::Options options;
            // A missing key yields an invalid QVariant, which reads as false, so the screen opens
            // as a full page by default.
            options.isPicker = args.values.value(QStringLiteral("sheet_mode")).toBool();
            options.scrollController = args.scrollController;
            // The result function is copied because args is only a reference, while the callback
            // runs later. With no onResult, onCustomerChosen stays empty.
            if (auto result = args.onResult) {
                options.onCustomerChosen = [result](const Customer &c) {
                    result(QVariant::fromValue(c));
                };
            }
            return new CustomerList(deps(), std::move(options));
        });
    FeatureScreens::registerFactory(
        QStringLiteral("CustomerCreating"), [deps](const FeatureScreenArgs &args) -> QWidget * {
            CustomerCreating::Options options;
            options.inSheet = args.values.value(QStringLiteral("sheet_mode")).toBool();
            options.scrollController = args.scrollController;
            if (auto result = args.onResult) {
                options.onCustomerCreated = [result](const Customer &c) {
                    result(QVariant::fromValue(c));
                };
            }
            return new CustomerCreating(deps(), std::move(options));
        });
    FeatureScreens::registerFactory(
        QStringLiteral("CustomerDetail"), [deps](const FeatureScreenArgs &args) -> QWidget * {
            CustomerDetail::Args detail;
            // A missing or non-numeric id becomes 0, and a missing name an empty string.
            detail.customerId = args.values.value(QStringLiteral("customer_id")).toInt();
            detail.customerName = args.values.value(QStringLiteral("customer_name")).toString();
            return new CustomerDetail(deps(), std::move(detail));
        });
    FeatureScreens::registerFactory(
        QStringLiteral("CustomerNotes"), [](const FeatureScreenArgs &args) -> QWidget * {
            // This list is always present, even if empty, so a missing "notes" value leads to the
            // no-notes text and not to the nullopt case of CustomerNotes. An element of another
            // type that cannot be converted becomes a default NoteSummary.
            QList<NoteSummary> notes;
            for (const QVariant &note : args.values.value(QStringLiteral("notes")).toList())
                notes << note.value<NoteSummary>();
            return new CustomerNotes(activeWindowUnit(true), activeWindowUnit(false), notes,
                                     args.scrollController, nullptr);
        });
    FeatureScreens::registerFactory(
        QStringLiteral("CustomerHistory"), [](const FeatureScreenArgs &args) -> QWidget * {
            // There is no page to take scale functions from here, so the active window supplies
            // them: true for the sy argument, false for sx.
            return new CustomerHistory(activeWindowUnit(true), activeWindowUnit(false),
                                       args.values.value(QStringLiteral("history")).toStringList(),
                                       args.scrollController, nullptr);
        });
}

void CustomerScreens::uninstall()
{
    for (const char *name : kCustomerScreenNames)
        FeatureScreens::unregisterFactory(QString::fromLatin1(name));
}

} // namespace zara::customers
