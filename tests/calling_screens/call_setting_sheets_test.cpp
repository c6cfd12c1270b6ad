// Pictures of the call-settings sheet, the forwarding sheet over it and the rating page, in
// both languages. Their behaviour against the backend is tested with the shell's wiring.
#include "calling/screens/call_setting_sheets.h"
#include "calling/screens/my_calling_bottom_sheet.h"
#include "support/screenshots.h"
#include "ui/sheet_test_stage.h"
#include "ui/theme/app_fonts.h"
#include "ui/ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <tuple>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;

namespace {

// A scale of one: sizes given in design units are used as pixels. It is passed for both scaling
// arguments of the sheets.
double unit(double units)
{
    return units;
}

// Supplies fixed settings in place of a backend. The port that sends forwarding changes is left
// unset, so a test that presses Update has to fill it in.
CallSettingPorts storedPorts()
{
    Setting setting;
    setting.failOverGsm = 2;
    setting.forwardAll = QStringLiteral("0909123456");
    setting.forwardNoAnswer = QStringLiteral("1002");
    setting.dnd.type = QStringLiteral("active");
    CallSettingPorts ports;
    // Captures the settings by value, because the port is called after this function has returned.
    ports.current = [setting] { return CallSettingView{setting, false, false}; };
    ports.successToast = [](const QString &) {};
    ports.failureToast = [](const QString &) {};
    return ports;
}

} // namespace

// Builds a fresh stage for each language and stacks the screens in the order a user meets them.
// The few checks confirm that the stored values reached the widgets before a picture is taken.
TEST(Screenshots, CallSettingSheetsAndRating)
{
    AppFonts::load();
    for (const auto language : {QLocale::Vietnamese, QLocale::English}) {
        SheetStage stage(language, {430, 932});
        const QString suffix =
            language == QLocale::Vietnamese ? QStringLiteral("vi") : QStringLiteral("en");
        ASSERT_TRUE(MyCallingBottomSheet::showCallSetting(stage.page, &unit, &unit, storedPorts()));
        // Lets the event loop show the sheet before the search for it; the same pause follows each
        // later step.
        spin(40);
        auto *sheet = stage.navigator->findChild<CallSetting *>();
        ASSERT_TRUE(sheet);
        // The stored do-not-disturb type "active" has to start the switch on.
        EXPECT_TRUE(sheet->dndSwitch()->isOn());
        saveScreenshot(&stage.window, QStringLiteral("calling_call_setting_") + suffix, 60);

        // Opens the forwarding sheet from the settings sheet's own button, so the way between the
        // two is exercised as well.
        sheet->forwardButton()->click();
        spin(40);
        auto *forward = stage.navigator->findChild<ForwardCall *>();
        ASSERT_TRUE(forward);
        EXPECT_TRUE(forward->failOverSwitch()->isOn()) << "a stored 2 starts the switch on";
        EXPECT_EQ(forward->allField()->text(), QStringLiteral("0909123456"));
        saveScreenshot(&stage.window, QStringLiteral("calling_forward_call_") + suffix, 60);

        auto *rating = new CallRating(QStringLiteral("n-1"), {}, stage.page);
        // Detached from the stage page before being given to the route, so that the page it was
        // created on is no longer its parent.
        rating->setParent(nullptr);
        auto pushing = stage.navigator->push(new PageRoute(rating));
        Q_UNUSED(pushing);
        spin(40);
        saveScreenshot(&stage.window, QStringLiteral("calling_call_rating_") + suffix, 60);
    }
}

// The fail-over switch is part of what Update compares: flipped alone, it is sent.
TEST(ForwardCallSheet, FlippingOnlyTheFailOverSwitchSendsTheChange)
{
    AppFonts::load();
    // Covers both directions: a stored 2 starts the switch on and flipping sends false, while a
    // stored 0 starts it off and flipping sends true.
    for (const int stored : {2, 0}) {
        SCOPED_TRACE(stored);
        SheetStage stage(QLocale::English, {430, 932});
        CallSettingPorts ports = storedPorts();
        Setting setting;
        setting.failOverGsm = stored;
        setting.forwardAll = QStringLiteral("0909123456");
        setting.forwardNoAnswer = QStringLiteral("1002");
        // Replaces the preset view so that the stored fail-over value varies; the two numbers stay
        // the same and are never edited.
        ports.current = [setting] { return CallSettingView{setting, false, false}; };
        QStringList failures;
        // Failure texts are collected and not ignored, so a refused update shows its reason in the
        // test output.
        ports.failureToast = [&failures](const QString &text) { failures << text; };
        QList<std::tuple<bool, QString, QString, QString>> sent;
        ports.setForward = [&sent](bool failOver, const QString &unavailable, const QString &all,
                                   const QString &noAnswer) {
            sent.append({failOver, unavailable, all, noAnswer});
        };
        ASSERT_TRUE(MyCallingBottomSheet::showForwardCall(stage.page, &unit, &unit, ports));
        spin(40);
        auto *forward = stage.navigator->findChild<ForwardCall *>();
        ASSERT_TRUE(forward);
        ASSERT_EQ(forward->failOverSwitch()->isOn(), stored != 0);
        click(forward->failOverSwitch());
        forward->updateButton()->click();
        spin(20);
        EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char(' ')).toStdString();
        // Exactly one change is expected, and the check is fatal because the next line reads the
        // first entry.
        ASSERT_EQ(sent.size(), 1);
        // In the order of the port's arguments: fail-over, unavailable, all, no answer. The
        // unavailable number was never set and goes out empty; the other two go out as stored,
        // although only the switch was touched.
        EXPECT_EQ(sent[0], std::make_tuple(stored == 0, QString(), QStringLiteral("0909123456"),
                                           QStringLiteral("1002")));
    }
}
