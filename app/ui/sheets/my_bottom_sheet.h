#pragma once

#include "ui/sizing/relative_unit.h"
#include "ui/viewer/image_view_type.h"

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zara {

struct IdName;
class ModalSheetRoute;

// The kit's sheet launchers. Each one closes the keyboard first (except camera), opens its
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

    // The dictation sheet in the kit frame (top padding 20, bottom 20 units + 75).
    static ModalSheetRoute *showSpeechToText(QWidget *context, const QString &currentText,
                                             std::function<void(const QString &)> onResult,
                                             RelativeUnit sx, RelativeUnit sy);

    // The camera sheet on a white card with top corners of 10 units, without closing the
    // keyboard.
    static ModalSheetRoute *camera(QWidget *context, RelativeUnit sx, RelativeUnit sy);

    // A member list built by its feature, in the kit frame (bottom padding 20 units + 75), at
    // most 40 % of the window's height.
    static ModalSheetRoute *showMemberReact(QWidget *context, QWidget *list, RelativeUnit sx,
                                            RelativeUnit sy);

    // One picture full-window (ImageView) in a black modal sheet on the outermost navigator,
    // whatever navigator holds context; no drag to close, the keyboard stays, Escape closes. The
    // flight starts from source (the thumbnail) when given. Null without a navigator.
    static ModalSheetRoute *viewImage(QWidget *context, std::optional<double> height,
                                      const QString &heroTag, const QString &url,
                                      std::optional<double> width, double borderRadius = 0,
                                      QByteArray data = {},
                                      ImageViewType type = ImageViewType::network,
                                      const QWidget *source = nullptr);

    // The search selector in a large draggable sheet on a white card with top corners of 10
    // units. Only the draggable sheet's own rules close it (its tap area, a drag down, or the
    // selector's buttons).
    static ModalSheetRoute *
    showSearchSelector(QWidget *context, QList<IdName> options,
                       std::function<void(const QList<IdName> &)> onSelected,
                       std::shared_ptr<QList<IdName>> initialSelection, RelativeUnit sx,
                       RelativeUnit sy, bool multiple = false,
                       std::function<void(const QList<IdName> &)> onSelectedIdName = {});
};

} // namespace zara
