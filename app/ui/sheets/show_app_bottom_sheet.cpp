/*
 * Shows a control in a modal sheet and answers the value its route is popped with. The navigator
 * is looked up first, then the sheet's limits are packed into options as functions, and the
 * coroutine waits on the pushed route.
 */
#include "ui/sheets/show_app_bottom_sheet.h"

#include "ui/navigation/navigator.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/sheets/sheets_style.h"
#include "ui/sizing/keyboard_inset.h"

#include <QWidget>

namespace zara {

QCoro::Task<QVariant> showAppBottomSheet(QWidget *context, QWidget *control)
{
    Navigator *navigator = Navigator::of(context);
    if (!navigator) {
        qWarning("showAppBottomSheet: no navigator holds the context; the sheet is not shown");
        // The control is this function's to dispose of here, so the caller must not use it after a
        // call that found no navigator.
        delete control;
        co_return QVariant();
    }
    ModalSheetRoute::Options options;
    options.bottomInset = [](int) { return KeyboardInset::height(); };
    // With a height of 900 and a keyboard of 300 the limit is 750 - 300 = 450 pixels.
    options.maxHeight = [](int height) {
        return int(height * SheetsStyle::appSheetMaxFraction) - KeyboardInset::height();
    };
    auto *route = new ModalSheetRoute(control, std::move(options));
    co_return co_await navigator->push(route);
}

} // namespace zara
