/*
 * Shows busy dots in a small white box as a dialog route on the navigator found from the given
 * widget. Sizes are converted from relative units once, while the box is built.
 */
#include "ui/dialogs/my_dialog.h"

#include "ui/buttons/busy_dots.h"
#include "ui/dialogs/dialogs_style.h"
#include "ui/dialogs/white_card.h"
#include "ui/navigation/dialog_route.h"
#include "ui/navigation/navigator.h"
#include "ui/sizing/static_relative_builder.h"
#include "ui/theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace zara {

namespace {

// The white box around the dots, sized in vertical units.
class LoaderBox final : public WhiteCard
{
public:
    // The units are read only during construction, so the caller's local object may go away
    // afterwards.
    explicit LoaderBox(const StaticRelativeBuilder &units)
        : WhiteCard(units.sy(DialogsStyle::loaderCorner))
    {
        // Widget sizes are whole pixels, so the scaled values are rounded rather than cut.
        setFixedSize(int(std::lround(units.sy(DialogsStyle::loaderWidth))),
                     int(std::lround(units.sy(DialogsStyle::loaderHeight))));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(
            new BusyDots(units.sy(DialogsStyle::loaderDots), AppColors::of(AppColors::brand)), 0,
            Qt::AlignCenter);
    }
};

} // namespace

Route *MyDialog::showLoaderDialog(QWidget *context)
{
    Navigator *navigator = Navigator::of(context);
    // Without a navigator nothing is created, and callers must be ready for null.
    if (!navigator) {
        qWarning("MyDialog::showLoaderDialog: no navigator holds the context");
        return nullptr;
    }
    const StaticRelativeBuilder units(context);
    DialogRoute::Options options;
    // The user cannot dismiss this dialog, so code has to close it.
    options.dismissible = false;
    auto *route = new DialogRoute(new LoaderBox(units), options,
                                  RouteSettings{QStringLiteral("LoaderDialog"), {}});
    navigator->push(route);
    return route;
}

} // namespace zara
