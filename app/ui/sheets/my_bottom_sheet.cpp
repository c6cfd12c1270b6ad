#include "ui/sheets/my_bottom_sheet.h"

#include "data/models/id_name.h"
#include "ui/camera/camera_sheet.h"
#include "ui/navigation/navigator.h"
#include "ui/selectors/search_selector.h"
#include "ui/sheets/confirmation.h"
#include "ui/sheets/confirmation_v2.h"
#include "ui/sheets/kit_sheet_frame.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/sheets/my_draggable_scrollable_sheet.h"
#include "ui/sheets/notify_widget.h"
#include "ui/sheets/sheets_style.h"
#include "ui/sizing/keyboard_dismiss.h"
#include "ui/sizing/static_relative_builder.h"
#include "ui/speech/my_speech_to_text.h"
#include "ui/theme/app_colors.h"
#include "ui/viewer/image_view.h"

#include <QWidget>

namespace zara {

namespace {

void dismissKeyboard(QWidget *context)
{
    if (context)
        KeyboardDismiss::dismiss(context->window());
}

ModalSheetRoute *open(QWidget *context, QWidget *content, ModalSheetRoute::Options options)
{
    Navigator *navigator = Navigator::of(context);
    if (!navigator) {
        qWarning("MyBottomSheet: no navigator holds the context; the sheet is not shown");
        delete content;
        return nullptr;
    }
    auto *route = new ModalSheetRoute(content, std::move(options));
    navigator->push(route);
    return route;
}

// The kit frame: a white card, top corners of 10 units, 20 horizontal units at the sides, the
// given top padding and bottom units + 75 below.
ModalSheetRoute *openInKitFrame(QWidget *context, QWidget *content, const RelativeUnit &sx,
                                const RelativeUnit &sy, double top, double bottom,
                                std::function<int(int)> maxHeight = {})
{
    dismissKeyboard(context);
    const QMargins padding(px(sx(SheetsStyle::frameSide)), px(sy(top)),
                           px(sx(SheetsStyle::frameSide)),
                           px(sy(bottom)) + SheetsStyle::frameBottomExtra);
    auto *frame = new KitSheetFrame(content, sy(SheetsStyle::frameCorner), padding);
    ModalSheetRoute::Options options;
    options.barrierColor = SheetsStyle::kitBarrier();
    options.maxHeight = std::move(maxHeight);
    return open(context, frame, std::move(options));
}

// The viewer's sheet: no slide, the picture's own flight brings it in.
class ImageViewRoute final : public ModalSheetRoute
{
public:
    using ModalSheetRoute::ModalSheetRoute;
    int transitionDurationMs() const override { return 0; }
    int reverseTransitionDurationMs() const override { return 0; }
};

} // namespace

ModalSheetRoute *MyBottomSheet::viewImage(QWidget *context, std::optional<double> height,
                                          const QString &heroTag, const QString &url,
                                          std::optional<double> width, double borderRadius,
                                          QByteArray data, ImageViewType type,
                                          const QWidget *source)
{
    Navigator *navigator = Navigator::rootOf(context);
    if (!navigator) {
        qWarning("MyBottomSheet: no navigator holds the context; the picture is not shown");
        return nullptr;
    }
    ImageView::Options options{.url = url,
                               .data = std::move(data),
                               .type = type,
                               .heroTag = heroTag,
                               .width = width,
                               .height = height,
                               .borderRadius = borderRadius};
    if (source && source->isVisible())
        options.from = QRectF(QRect(source->mapTo(navigator, QPoint(0, 0)), source->size()));
    auto *view = new ImageView(StaticRelativeBuilder(navigator).syFunction(), std::move(options));
    ModalSheetRoute::Options routeOptions;
    routeOptions.barrierColor = AppColors::of(AppColors::black);
    routeOptions.draggable = false;
    routeOptions.fill = true;
    auto *route = new ImageViewRoute(view, std::move(routeOptions));
    navigator->push(route);
    return route;
}

ModalSheetRoute *MyBottomSheet::showConfirmation(QWidget *context, const QString &message,
                                                 Callback onAccept, Callback onReject,
                                                 RelativeUnit sx, RelativeUnit sy,
                                                 const QString &title,
                                                 std::optional<QString> acceptText,
                                                 std::optional<QString> rejectText)
{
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
    dismissKeyboard(context);
    auto *content = new ConfirmationV2({.title = title,
                                        .message = message,
                                        .onAccept = std::move(onAccept),
                                        .onReject = std::move(onReject)},
                                       context);
    const QMargins padding(SheetsStyle::v2Padding, SheetsStyle::v2Padding, SheetsStyle::v2Padding,
                           SheetsStyle::v2BottomPadding);
    ModalSheetRoute::Options options;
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
    auto *content = new NotifyWidget(sy, title, message, imagePath);
    return openInKitFrame(context, content, sx, sy, SheetsStyle::frameTop,
                          SheetsStyle::alertBottom);
}

ModalSheetRoute *MyBottomSheet::showSpeechToText(QWidget *context, const QString &currentText,
                                                 std::function<void(const QString &)> onResult,
                                                 RelativeUnit sx, RelativeUnit sy)
{
    auto *content = new MySpeechToText(sy, sx, currentText, std::move(onResult));
    return openInKitFrame(context, content, sx, sy, SheetsStyle::frameTopSpeech,
                          SheetsStyle::speechBottom);
}

ModalSheetRoute *MyBottomSheet::camera(QWidget *context, RelativeUnit sx, RelativeUnit sy)
{
    auto *content = new Camera(sy, sx);
    return open(context, new KitSheetFrame(content, sy(SheetsStyle::cameraCorner), QMargins()), {});
}

ModalSheetRoute *MyBottomSheet::showMemberReact(QWidget *context, QWidget *list, RelativeUnit sx,
                                                RelativeUnit sy)
{
    return openInKitFrame(
        context, list, sx, sy, SheetsStyle::frameTop, SheetsStyle::memberReactBottom,
        [](int height) { return int(height * SheetsStyle::memberReactMaxFraction); });
}

ModalSheetRoute *MyBottomSheet::showSearchSelector(
    QWidget *context, QList<IdName> options, std::function<void(const QList<IdName> &)> onSelected,
    std::shared_ptr<QList<IdName>> initialSelection, RelativeUnit sx, RelativeUnit sy,
    bool multiple, std::function<void(const QList<IdName> &)> onSelectedIdName)
{
    dismissKeyboard(context);
    // Measured once per run, from the window the context lives in.
    MyDraggableScrollableSheet::maxSizeLargeBottomSheet(context);
    auto shared = std::make_shared<QList<IdName>>(std::move(options));
    auto *sheet = new MyDraggableScrollableSheet(
        MyDraggableScrollableSheetSize::large, false,
        [=](QWidget *, ScrollController *controller, std::function<void()>) -> QWidget * {
            auto *selector = new SearchSelector(sy, sx,
                                                {.options = *shared,
                                                 .initialSelection = initialSelection,
                                                 .onSelected = onSelected,
                                                 .onSelectedIdName = onSelectedIdName,
                                                 .multiple = multiple,
                                                 .scrollController = controller});
            return new KitSheetFrame(selector, sy(SheetsStyle::selectorCorner), QMargins());
        });
    ModalSheetRoute::Options routeOptions;
    routeOptions.dismissible = false;
    routeOptions.draggable = false;
    routeOptions.fill = true;
    return open(context, sheet, std::move(routeOptions));
}

} // namespace zara
