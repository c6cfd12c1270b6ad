#pragma once

#include "ui/sheets/modal_sheet_route.h"
#include "ui/sizing/relative_unit.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zara {

// The kit's sheet launchers. Each one closes the keyboard first, opens its
// content as a modal sheet on the nearest navigator of context and returns at once with the
// sheet's route (null without a navigator). One pop of that navigator closes the sheet.
class MyBottomSheet final
{
public:
    using Callback = std::function<void()>;

    // A Confirmation in the kit frame (bottom padding 8 units + 75).
    static ModalSheetRoute *showConfirmation(QWidget *context, const QString &message,
                                             Callback onAccept, Callback onReject, RelativeUnit sx,
                                             RelativeUnit sy, const QString &title,
                                             std::optional<QString> acceptText = {},
                                             std::optional<QString> rejectText = {});

    // A ConfirmationV2 on a white card (top corners 24, padding 24, 16 at the bottom); neither
    // Escape nor the barrier closes it.
    static ModalSheetRoute *showConfirmationV2(QWidget *context, const QString &message,
                                               Callback onAccept, Callback onReject,
                                               const QString &title);

    // A NotifyWidget in the kit frame (bottom padding 20 units + 75).
    static ModalSheetRoute *showAlert(QWidget *context, const QString &message,
                                      const QString &imagePath, RelativeUnit sx, RelativeUnit sy,
                                      const QString &title);

    // A member list built by its feature, in the kit frame (bottom padding 20 units + 75), at
    // most 40 % of the window's height.
    static ModalSheetRoute *showMemberReact(QWidget *context, QWidget *list, RelativeUnit sx,
                                            RelativeUnit sy);

    // Opening helpers for the sheets that the kit's rooms launch themselves (the camera, the
    // dictation sheet, the picture viewer, the search selector).

    // Closes the keyboard of context's window.
    static void dismissKeyboard(QWidget *context);

    // Pushes content as a modal sheet on the nearest navigator of context; without a navigator
    // it deletes content and answers null.
    static ModalSheetRoute *open(QWidget *context, QWidget *content,
                                 ModalSheetRoute::Options options);

    // The kit frame (after closing the keyboard): a white card, top corners of 10 units, 20
    // horizontal units at the sides, the given top padding and bottom units + 75 below.
    static ModalSheetRoute *openInKitFrame(QWidget *context, QWidget *content,
                                           const RelativeUnit &sx, const RelativeUnit &sy,
                                           double top, double bottom,
                                           std::function<int(int)> maxHeight = {});
};

} // namespace zara
