#pragma once

#include "shared_screens/filter_button.h"
#include "ui/sizing/relative_unit.h"

#include <QDate>
#include <QList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

class QWidget;

namespace zara {
class ModalSheetRoute;
}

namespace zara {

// Opens the CRM feature screens as modal sheets over the current screen: forms, pickers,
// read-only lists and the ticket and task filters. Each operation asks for its sheet and
// returns at once (the route, or null without a navigator); results come back only through the
// callbacks given. Records of the features travel as QVariant until their features type them.
class MyDashboardBottomSheet final
{
public:
    using Result = std::function<void(const QVariant &)>;

    // How an operation frames its screen (the frame's object name says it).
    static constexpr const char *fitFrame = "DashboardSheet.fit";
    static constexpr const char *fullFrame = "DashboardSheet.full";
    static constexpr const char *panelFrame = "DashboardSheet.panel";
    static constexpr const char *productPanelFrame = "DashboardSheet.productPanel";

    static ModalSheetRoute *showTaskCreating(QWidget *context, const QVariant &ticket = {},
                                             std::optional<int> userId = std::nullopt);
    static ModalSheetRoute *showTicketCreating(QWidget *context, Result onCreated,
                                               const QVariant &processUnit = {},
                                               std::optional<int> userId = std::nullopt);
    static ModalSheetRoute *showDashboardFilter(QWidget *context, const QVariantMap &filter,
                                                FilterButton::Apply apply, FilterButtonType type);
    static ModalSheetRoute *showCustomerList(QWidget *context, Result onPicked);
    static ModalSheetRoute *showCustomerCreating(QWidget *context, Result onCustomerCreated = {});
    static ModalSheetRoute *showBookingCreating(QWidget *context);
    static ModalSheetRoute *showTicketUpdating(QWidget *context, const QVariant &ticket);
    static ModalSheetRoute *showProductList(QWidget *context, Result onPicked);
    static ModalSheetRoute *showCartList(const QList<int> &takenProductIds, QWidget *context,
                                         Result onPicked);
    static ModalSheetRoute *showOrderCreating(QWidget *context);
    static ModalSheetRoute *showProductPicker(QWidget *context, Result onPicked,
                                              const QVariant &product, RelativeUnit sx,
                                              RelativeUnit sy, bool addToCart = true);
    static ModalSheetRoute *showTaskCalendarList(QWidget *context, RelativeUnit sx, RelativeUnit sy,
                                                 const QVariantList &cellTasks, const QDate &date);
    static ModalSheetRoute *showTicketList(QWidget *context, Result onPicked);
    static ModalSheetRoute *showTaskUpdating(QWidget *context, const QVariant &task);
    static ModalSheetRoute *showTaskList(QWidget *context, RelativeUnit sx, RelativeUnit sy,
                                         bool showCreatingButton = false,
                                         const QVariantList &tasks = {});
    static ModalSheetRoute *showCustomerNotes(QWidget *context, const QVariantList &notes,
                                              RelativeUnit sx, RelativeUnit sy);
    static ModalSheetRoute *showCustomerHistory(QWidget *context, const QStringList &history,
                                                RelativeUnit sx, RelativeUnit sy);
    static ModalSheetRoute *showOrderNotes(QWidget *context, const QVariantList &notes,
                                           RelativeUnit sx, RelativeUnit sy);
    static ModalSheetRoute *showTaskInformation(QWidget *context, RelativeUnit sx, RelativeUnit sy,
                                                const QVariant &task);
};

} // namespace zara
