/*
 * Opens feature screens as modal sheets on the navigator found from the caller's context. A show
 * function packs its input into FeatureScreenArgs and hands it on with the screen's name to
 * draggable(), which makes the screen in the sheet's builder, or to panel(), which makes it at
 * once in a fixed white box; the product picker and the task information sheet assemble their own
 * frames. The routes all start from commonFrame() and end in pushSheet(). Screens are found by
 * string and get their input by string key, so a name or key changed here must change in the
 * screen too.
 */
#include "shared_screens/my_dashboard_bottom_sheet.h"

#include "shared_screens/feature_screens.h"
#include "shared_screens/shared_screens_style.h"
#include "ui/navigation/navigator.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/sheets/my_draggable_scrollable_sheet.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

namespace zara {

namespace {

// A box with its top corners rounded, holding one screen.
class SheetBox final : public QWidget
{
public:
    // The layout reparents the screen, so the box owns it from here on. Padding goes only above
    // and below; the sides stay flush with the box.
    SheetBox(QWidget *screen, QRgb fill, double radius, int verticalPadding,
             QWidget *parent = nullptr)
        : QWidget(parent)
        , m_fill(fill)
        , m_radius(radius)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, verticalPadding, 0, verticalPadding);
        layout->addWidget(screen);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        QPainterPath path;
        // The rounded rectangle runs past the bottom edge by one radius, so its lower curves are
        // clipped away and the bottom looks square. With a height of 300 and a radius of 40 the
        // path is 340 high, and its lower corners begin to bend only at y = 300.
        path.addRoundedRect(box.adjusted(0, 0, 0, m_radius), m_radius, m_radius);
        painter.fillPath(path, QColor::fromRgba(m_fill));
    }

private:
    QRgb m_fill;
    double m_radius;
};

// Takes over the frame in every case: it goes into the route, or is deleted when there is no
// navigator. Callers must not touch the frame after this call, and must expect null.
ModalSheetRoute *pushSheet(QWidget *context, QWidget *frame, ModalSheetRoute::Options options)
{
    Navigator *navigator = context ? Navigator::of(context) : nullptr;
    if (!navigator) {
        // The frames are built without a parent, so nothing else would free this one.
        delete frame;
        return nullptr;
    }
    auto *route = new ModalSheetRoute(frame, std::move(options));
    auto pushing = navigator->push(route);
    // The push finishes only later, and its result is dropped here because results reach the
    // caller through the callbacks in the args. The navigator is the context object, so the
    // handler is not run once it is gone.
    QCoro::connect(std::move(pushing), navigator, [](const QVariant &) {});
    return route;
}

// The starting options for every sheet here. Callers get their own copy and change single fields
// after the call, so a new default set here reaches all the sheets that do not override it.
ModalSheetRoute::Options commonFrame()
{
    ModalSheetRoute::Options options;
    options.barrierColor = QColor::fromRgba(shared_screens_style::sheetBarrier);
    options.dismissible = true;
    options.draggable = false; // the draggable sheet inside handles drags
    options.fill = true;
    return options;
}

// A screen in the large draggable sheet: fit on takes the content's height (at most the large
// size), off the large size. The screen scrolls with the sheet's controller.
ModalSheetRoute *draggable(QWidget *context, const QString &screen, FeatureScreenArgs args,
                           bool fit, std::optional<std::pair<QRgb, double>> box = std::nullopt,
                           bool withController = true)
{
    // Set on the function's own copy of the args, so the caller's stay as they were. Screens
    // opened through panel() do not get this key.
    args.values.insert(QStringLiteral("sheet_mode"), true);
    auto *sheet = new MyDraggableScrollableSheet(
        MyDraggableScrollableSheetSize::large, fit,
        [screen, args, box, withController](QWidget *, ScrollController *controller,
                                            std::function<void()> renderCompleted) -> QWidget * {
            // The captured args are const inside the lambda, so the controller is set on a copy.
            // Each run of the builder therefore starts from the same args with the controller it
            // was given.
            FeatureScreenArgs given = args;
            // Without the controller the screen gets null and its scrolling is not tied to the
            // sheet's.
            given.scrollController = withController ? controller : nullptr;
            QWidget *made = FeatureScreens::create(screen, given);
            // Reported once the screen exists but before it is wrapped and returned; an empty
            // callback is skipped.
            if (renderCompleted)
                renderCompleted();
            // The pair holds the fill colour first and the corner radius second. Without it the
            // screen is returned bare and has to paint its own background.
            if (box)
                return new SheetBox(made, box->first, box->second, 0);
            return made;
        });
    // The name follows the fit flag, so a sheet can be told apart as content-high or full-size by
    // its object name.
    sheet->setObjectName(QString::fromLatin1(fit ? MyDashboardBottomSheet::fitFrame
                                                 : MyDashboardBottomSheet::fullFrame));
    return pushSheet(context, sheet, commonFrame());
}

// A screen in the fixed white panel (its own top corners and padding).
ModalSheetRoute *panel(QWidget *context, const QString &screen, FeatureScreenArgs args)
{
    // The screen is made here, before pushSheet() looks for a navigator. Without one, the screen
    // is built and then deleted again together with its box.
    auto *frame =
        new SheetBox(FeatureScreens::create(screen, args), shared_screens_style::sheetFill,
                     shared_screens_style::panelCorner, shared_screens_style::panelPaddingY);
    frame->setObjectName(QString::fromLatin1(MyDashboardBottomSheet::panelFrame));
    auto options = commonFrame();
    // The only option in which the panel departs from commonFrame().
    options.fill = false;
    return pushSheet(context, frame, options);
}

// Lets callers pass an empty unit: sizes then stay as they are, so a corner of 40 gives 40.
RelativeUnit orIdentity(RelativeUnit unit)
{
    return unit ? unit : RelativeUnit([](double v) { return v; });
}

} // namespace

ModalSheetRoute *MyDashboardBottomSheet::showTaskCreating(QWidget *context, const QVariant &ticket,
                                                          std::optional<int> userId)
{
    FeatureScreenArgs args;
    args.values.insert(QStringLiteral("ticket"), ticket);
    // The optional is tested, not the number, so a user id of 0 is still passed on. Without an id
    // the key is left out altogether.
    if (userId)
        args.values.insert(QStringLiteral("user_id"), *userId);
    return draggable(context, QStringLiteral("TaskCreating"), args, true);
}

ModalSheetRoute *MyDashboardBottomSheet::showTicketCreating(QWidget *context, Result onCreated,
                                                            const QVariant &processUnit,
                                                            std::optional<int> userId)
{
    FeatureScreenArgs args;
    // The caller's callback becomes the screen's onResult, the one way back for what the screen
    // produces. The returned route does not carry it.
    args.onResult = std::move(onCreated);
    args.values.insert(QStringLiteral("process_unit"), processUnit);
    if (userId)
        args.values.insert(QStringLiteral("user_id"), *userId);
    return draggable(context, QStringLiteral("TicketCreating"), args, true);
}

ModalSheetRoute *MyDashboardBottomSheet::showDashboardFilter(QWidget *context,
                                                             const QVariantMap &filter,
                                                             FilterButton::Apply apply,
                                                             FilterButtonType type)
{
    FeatureScreenArgs args;
    args.values.insert(QStringLiteral("filter"), filter);
    // Adapts the untyped result to the filter callback. A value that is not a map turns into an
    // empty map through toMap(), so apply then receives an empty filter. The test for an empty
    // apply sits inside because onResult itself is always set here.
    args.onResult = [apply = std::move(apply)](const QVariant &value) {
        if (apply)
            apply(value.toMap());
    };
    // Only the ticket type opens the ticket filter; any other type falls through to the task
    // filter.
    return panel(context,
                 type == FilterButtonType::ticket ? QStringLiteral("TicketFilter")
                                                  : QStringLiteral("TaskFilter"),
                 args);
}

ModalSheetRoute *MyDashboardBottomSheet::showCustomerList(QWidget *context, Result onPicked)
{
    FeatureScreenArgs args;
    args.onResult = std::move(onPicked);
    // Fit is off for this picker, so the sheet takes the large size whatever the length of its
    // list. The creating forms pass true and follow their content's height.
    return draggable(context, QStringLiteral("CustomerList"), args, false);
}

ModalSheetRoute *MyDashboardBottomSheet::showCustomerCreating(QWidget *context,
                                                              Result onCustomerCreated)
{
    FeatureScreenArgs args;
    args.onResult = std::move(onCustomerCreated);
    return draggable(context, QStringLiteral("CustomerCreating"), args, true);
}

ModalSheetRoute *MyDashboardBottomSheet::showBookingCreating(QWidget *context)
{
    // There is no input to hand over, so the screen receives only sheet_mode and the scroll
    // controller that draggable() adds.
    return draggable(context, QStringLiteral("BookingCreating"), {}, true);
}

ModalSheetRoute *MyDashboardBottomSheet::showTicketUpdating(QWidget *context,
                                                            const QVariant &ticket)
{
    FeatureScreenArgs args;
    args.values.insert(QStringLiteral("ticket"), ticket);
    return panel(context, QStringLiteral("TicketUpdating"), args);
}

ModalSheetRoute *MyDashboardBottomSheet::showProductList(QWidget *context, Result onPicked)
{
    FeatureScreenArgs args;
    // Tells the product screen that it was opened to choose a product, which comes back through
    // onPicked.
    args.values.insert(QStringLiteral("pick_mode"), true);
    args.onResult = std::move(onPicked);
    return draggable(context, QStringLiteral("ProductList"), args, false);
}

ModalSheetRoute *MyDashboardBottomSheet::showCartList(const QList<int> &takenProductIds,
                                                      QWidget *context, Result onPicked)
{
    FeatureScreenArgs args;
    // The ids are copied one by one into a list of variants, the form the values map can hold. The
    // key is set even when no product is taken, so the screen then finds an empty list.
    QVariantList taken;
    for (int id : takenProductIds)
        taken << id;
    args.values.insert(QStringLiteral("taken_product_ids"), taken);
    args.onResult = std::move(onPicked);
    return draggable(context, QStringLiteral("MyCartList"), args, false);
}

ModalSheetRoute *MyDashboardBottomSheet::showOrderCreating(QWidget *context)
{
    return draggable(context, QStringLiteral("OrderCreating"), {}, true);
}

ModalSheetRoute *MyDashboardBottomSheet::showProductPicker(QWidget *context, Result onPicked,
                                                           const QVariant &product, RelativeUnit sx,
                                                           RelativeUnit sy, bool addToCart)
{
    FeatureScreenArgs args;
    args.values.insert(QStringLiteral("product"), product);
    args.values.insert(QStringLiteral("add_to_cart"), addToCart);
    args.onResult = std::move(onPicked);
    sx = orIdentity(std::move(sx));
    // Must come before the corner is computed, since sy is called there without a test.
    sy = orIdentity(std::move(sy));
    auto *frame =
        new SheetBox(FeatureScreens::create(QStringLiteral("ProductPicker"), args),
                     shared_screens_style::sheetFill, sy(shared_screens_style::sheetCorner), 0);
    // A name of its own tells this frame from the ordinary panel, although both are a SheetBox
    // with the same fill.
    frame->setObjectName(QString::fromLatin1(productPanelFrame));
    auto options = commonFrame();
    options.fill = false;
    // At most a share of the window (plus the keyboard), never past the window less its top room.
    options.maxHeight = [](int height) {
        // For a height of 800 the share gives 480 and the top room leaves 704, so the limit is
        // 480. Below 240 the top room decides: 200 gives the smaller of 120 and 104, which is 104.
        // For 80 the second value is -16, and the outer max turns it into 0 so the limit is never
        // negative.
        return std::max(0, std::min(int(shared_screens_style::sheetMaxShare * height),
                                    height - shared_screens_style::sheetTopRoom));
    };
    return pushSheet(context, frame, options);
}

ModalSheetRoute *MyDashboardBottomSheet::showTaskCalendarList(QWidget *context, RelativeUnit sx,
                                                              RelativeUnit sy,
                                                              const QVariantList &cellTasks,
                                                              const QDate &date)
{
    Q_UNUSED(sx)
    FeatureScreenArgs args;
    args.values.insert(QStringLiteral("tasks"), cellTasks);
    args.values.insert(QStringLiteral("date"), date);
    // The corner is scaled once, when the sheet is asked for, and the builder reuses that number.
    return draggable(context, QStringLiteral("TasksCalendar"), args, true,
                     std::pair<QRgb, double>{shared_screens_style::sheetFill,
                                             orIdentity(sy)(shared_screens_style::sheetCorner)});
}

ModalSheetRoute *MyDashboardBottomSheet::showTicketList(QWidget *context, Result onPicked)
{
    FeatureScreenArgs args;
    args.values.insert(QStringLiteral("page"), false);
    args.onResult = std::move(onPicked);
    // The last argument withholds the sheet's controller, which among these sheets happens only
    // for the ticket list. No box is given either, so the screen comes without an added
    // background.
    return draggable(context, QStringLiteral("TicketList"), args, false, std::nullopt, false);
}

ModalSheetRoute *MyDashboardBottomSheet::showTaskUpdating(QWidget *context, const QVariant &task)
{
    FeatureScreenArgs args;
    args.values.insert(QStringLiteral("task"), task);
    // Uses the fixed panel, as ticket updating does, and not the draggable sheet of the creating
    // forms.
    return panel(context, QStringLiteral("TaskUpdating"), args);
}

ModalSheetRoute *MyDashboardBottomSheet::showTaskList(QWidget *context, RelativeUnit sx,
                                                      RelativeUnit sy, bool showCreatingButton,
                                                      const QVariantList &tasks)
{
    Q_UNUSED(sx)
    FeatureScreenArgs args;
    args.values.insert(QStringLiteral("show_creating_button"), showCreatingButton);
    // An empty list is treated as no list: the key is left out and the sheet opens at the large
    // size. With at least one task the key is set and the sheet fits its content. Both tests must
    // stay in step.
    if (!tasks.isEmpty())
        args.values.insert(QStringLiteral("tasks"), tasks);
    return draggable(
        context, QStringLiteral("Tasks"), args, !tasks.isEmpty(),
        std::pair<QRgb, double>{shared_screens_style::sheetFill,
                                orIdentity(sy)(shared_screens_style::sheetSmallCorner)});
}

ModalSheetRoute *MyDashboardBottomSheet::showCustomerNotes(QWidget *context,
                                                           const QVariantList &notes,
                                                           RelativeUnit sx, RelativeUnit sy)
{
    Q_UNUSED(sx)
    FeatureScreenArgs args;
    // Set even for an empty list, unlike the tasks in showTaskList(), and the sheet fits its
    // content either way.
    args.values.insert(QStringLiteral("notes"), notes);
    return draggable(context, QStringLiteral("CustomerNotes"), args, true,
                     std::pair<QRgb, double>{shared_screens_style::sheetFill,
                                             orIdentity(sy)(shared_screens_style::sheetCorner)});
}

ModalSheetRoute *MyDashboardBottomSheet::showCustomerHistory(QWidget *context,
                                                             const QStringList &history,
                                                             RelativeUnit sx, RelativeUnit sy)
{
    Q_UNUSED(sx)
    FeatureScreenArgs args;
    // Stored as a string list, while the notes sheets store a list of variants, so the reading
    // side has to convert it accordingly.
    args.values.insert(QStringLiteral("history"), history);
    return draggable(context, QStringLiteral("CustomerHistory"), args, true,
                     std::pair<QRgb, double>{shared_screens_style::sheetFill,
                                             orIdentity(sy)(shared_screens_style::sheetCorner)});
}

ModalSheetRoute *MyDashboardBottomSheet::showOrderNotes(QWidget *context, const QVariantList &notes,
                                                        RelativeUnit sx, RelativeUnit sy)
{
    Q_UNUSED(sx)
    FeatureScreenArgs args;
    args.values.insert(QStringLiteral("notes"), notes);
    // Same framing as the customer notes; only the screen's name differs, and both use the key
    // "notes".
    return draggable(context, QStringLiteral("OrderNotes"), args, true,
                     std::pair<QRgb, double>{shared_screens_style::sheetFill,
                                             orIdentity(sy)(shared_screens_style::sheetCorner)});
}

// Builds its sheet by hand because draggable() always pushes with commonFrame() unchanged, while
// this route needs dragging turned on.
ModalSheetRoute *MyDashboardBottomSheet::showTaskInformation(QWidget *context, RelativeUnit sx,
                                                             RelativeUnit sy, const QVariant &task)
{
    Q_UNUSED(sx)
    FeatureScreenArgs args;
    args.values.insert(QStringLiteral("task"), task);
    // Set here because this path does not go through draggable(), which adds it for the other
    // sheets.
    args.values.insert(QStringLiteral("sheet_mode"), true);
    // The second kind of sheet: dragged down as a whole to close, light grey.
    auto *sheet = new MyDraggableScrollableSheet(
        MyDraggableScrollableSheetSize::large, true,
        [args, sy](QWidget *, ScrollController *controller,
                   std::function<void()> renderCompleted) -> QWidget * {
            FeatureScreenArgs given = args;
            given.scrollController = controller;
            QWidget *made = FeatureScreens::create(QStringLiteral("TaskInformation"), given);
            if (renderCompleted)
                renderCompleted();
            // The unit is captured and not the finished radius, so the corner is worked out anew
            // at each build, and an empty sy still means no scaling.
            return new SheetBox(made, shared_screens_style::taskInformationFill,
                                orIdentity(sy)(shared_screens_style::panelCorner), 0);
        });
    sheet->setObjectName(QString::fromLatin1(fitFrame));
    auto options = commonFrame();
    options.draggable = true;
    return pushSheet(context, sheet, options);
}

} // namespace zara
