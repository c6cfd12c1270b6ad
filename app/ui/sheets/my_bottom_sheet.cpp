/*
 * Builds the kit's ready-made sheets and puts them on a navigator. Each launcher hands a content
 * widget to a KitSheetFrame, and the frame to open, which pushes it as a ModalSheetRoute. Frames
 * from openInKitFrame scale with sx and sy, while showConfirmationV2 makes its own with fixed
 * sizes. The keyboard is closed before the push by these callers; open itself leaves it alone.
 */
#include "ui/sheets/my_bottom_sheet.h"

#include "ui/navigation/navigator.h"
#include "ui/sheets/confirmation.h"
#include "ui/sheets/confirmation_v2.h"
#include "ui/sheets/kit_sheet_frame.h"
#include "ui/sheets/notify_widget.h"
#include "ui/sheets/sheets_style.h"
#include "ui/sizing/keyboard_dismiss.h"

#include <QWidget>

namespace zara {

void MyBottomSheet::dismissKeyboard(QWidget *context)
{
    if (context)
        KeyboardDismiss::dismiss(context->window());
}

ModalSheetRoute *MyBottomSheet::open(QWidget *context, QWidget *content,
                                     ModalSheetRoute::Options options)
{
    Navigator *navigator = Navigator::of(context);
    if (!navigator) {
        qWarning("MyBottomSheet: no navigator holds the context; the sheet is not shown");
        // This function takes over the content even when it fails, so a caller that gets null must
        // not use or delete the widget afterwards.
        delete content;
        return nullptr;
    }
    auto *route = new ModalSheetRoute(content, std::move(options));
    navigator->push(route);
    return route;
}

ModalSheetRoute *MyBottomSheet::openInKitFrame(QWidget *context, QWidget *content,
                                               const RelativeUnit &sx, const RelativeUnit &sy,
                                               double top, double bottom,
                                               std::function<int(int)> maxHeight)
{
    dismissKeyboard(context);
    // The sides scale with sx, the top and bottom with sy. The extra at the bottom is added after
    // scaling: if sy turns 8 units into 16 pixels and the extra is 75, the padding is 91.
    const QMargins padding(px(sx(SheetsStyle::frameSide)), px(sy(top)),
                           px(sx(SheetsStyle::frameSide)),
                           px(sy(bottom)) + SheetsStyle::frameBottomExtra);
    auto *frame = new KitSheetFrame(content, sy(SheetsStyle::frameCorner), padding);
    ModalSheetRoute::Options options;
    options.barrierColor = SheetsStyle::kitBarrier();
    // An empty function is fine here: the route's view then lets the content use all the room
    // above the bottom inset.
    options.maxHeight = std::move(maxHeight);
    return open(context, frame, std::move(options));
}

ModalSheetRoute *MyBottomSheet::showConfirmation(QWidget *context, const QString &message,
                                                 Callback onAccept, Callback onReject,
                                                 RelativeUnit sx, RelativeUnit sy,
                                                 const QString &title,
                                                 std::optional<QString> acceptText,
                                                 std::optional<QString> rejectText)
{
    // Confirmation takes sy before sx, the reverse of this method's own order. Both have the same
    // type, so the compiler would not notice a swap.
    auto *content = new Confirmation(sy, sx,
                                     {.title = title,
                                      .message = message,
                                      .onAccept = std::move(onAccept),
                                      .onReject = std::move(onReject),
                                      .acceptText = std::move(acceptText),
                                      .rejectText = std::move(rejectText)},
                                     context);
    return openInKitFrame(context, content, sx, sy, SheetsStyle::frameTop,
                          SheetsStyle::confirmationBottom);
}

ModalSheetRoute *MyBottomSheet::showConfirmationV2(QWidget *context, const QString &message,
                                                   Callback onAccept, Callback onReject,
                                                   const QString &title)
{
    // This launcher bypasses openInKitFrame, so it has to close the keyboard itself.
    dismissKeyboard(context);
    auto *content = new ConfirmationV2({.title = title,
                                        .message = message,
                                        .onAccept = std::move(onAccept),
                                        .onReject = std::move(onReject)},
                                       context);
    const QMargins padding(SheetsStyle::v2Padding, SheetsStyle::v2Padding, SheetsStyle::v2Padding,
                           SheetsStyle::v2BottomPadding);
    ModalSheetRoute::Options options;
    // The three switches cover different ways out: dismissible the barrier click, draggable the
    // downward drag, and canUserPop the pops a user asks for. The last is needed for Escape,
    // because the view's key handler does not look at dismissible.
    options.dismissible = false;
    options.draggable = false;
    options.canUserPop = false;
    return open(context, new KitSheetFrame(content, SheetsStyle::v2Corner, padding),
                std::move(options));
}

ModalSheetRoute *MyBottomSheet::showAlert(QWidget *context, const QString &message,
                                          const QString &imagePath, RelativeUnit sx,
                                          RelativeUnit sy, const QString &title)
{
    // The notice takes no callbacks, and the default options stay in force, so the user can leave
    // it through the barrier, Escape or a drag.
    auto *content = new NotifyWidget(sy, title, message, imagePath);
    return openInKitFrame(context, content, sx, sy, SheetsStyle::frameTop,
                          SheetsStyle::alertBottom);
}

ModalSheetRoute *MyBottomSheet::showMemberReact(QWidget *context, QWidget *list, RelativeUnit sx,
                                                RelativeUnit sy)
{
    // The limit is a function of the height, not a fixed number, so it is worked out again at each
    // layout and follows a resized navigator. At a fraction of 0.4, a height of 1000 allows 400.
    return openInKitFrame(
        context, list, sx, sy, SheetsStyle::frameTop, SheetsStyle::memberReactBottom,
        [](int height) { return int(height * SheetsStyle::memberReactMaxFraction); });
}

} // namespace zara
