/*
 * Builds the floating button that covers its host and turns each quick-create entry into a tap
 * action. A tap looks up the navigator or the texts from the host at that moment, not when the
 * button is made.
 */
#include "dashboard/screens/quick_create_button.h"

#include "dashboard/localization/dashboard_texts.h"
#include "shared_screens/feature_screens.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/sheets/my_bottom_sheet.h"

#include <QPointer>

namespace zara::dashboard {

UtilsButton *makeQuickCreateButton(QWidget *host, const std::vector<QuickCreateEntry> &entries,
                                   const QMarginsF &margin)
{
    // Lengths pass through unscaled: 12 stays 12.
    const RelativeUnit unit = [](double v) { return v; };
    std::vector<UtilButtonData> actions;
    for (const QuickCreateEntry &entry : entries) {
        UtilButtonData action;
        action.label = entry.label;
        action.image = entry.icon;
        // The action keeps a guarded pointer, so a tap after the host is gone does nothing.
        action.onTap = [host = QPointer<QWidget>(host), screen = entry.screen, unit] {
            if (!host)
                return;
            if (screen == QLatin1String("ComingSoon")) {
                const auto texts = DashboardTexts::of(host);
                MyBottomSheet::showAlert(
                    host, texts->text(DashboardText::comingSoonMessage),
                    QStringLiteral("assets/icons/solar_broken_line_icons/add_campaign.png"), unit,
                    unit, texts->text(DashboardText::comingSoon));
                return;
            }
            if (auto *navigator = Navigator::of(host)) {
                auto pushing = navigator->push(new PageTransition(
                    FeatureScreens::create(screen, {}), PageTransitionType::slideToLeft));
                QCoro::connect(std::move(pushing), host.data(), [](const QVariant &) {});
            }
        };
        actions.push_back(std::move(action));
    }
    UtilsButton::Params params;
    params.actions = std::move(actions);
    params.icon = QStringLiteral("assets/icons/icon_add"); // the floating "+"
    params.margin = margin;
    auto *button = new UtilsButton(unit, unit, std::move(params), host);
    // Covers the host's present size only; the host must resize the button itself, as
    // HomeScreen::resizeEvent does.
    button->setGeometry(host->rect());
    // A child added to a parent that is already visible stays hidden until it is shown.
    button->show();
    button->raise();
    return button;
}

} // namespace zara::dashboard
