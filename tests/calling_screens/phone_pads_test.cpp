// The three number pads as a person uses them: the delete key's repeat, Enter held on the dial
// pad, pasting, the keys without an account, the dial pad's sheet and tab changes, and what the
// DTMF pad reports. Pictures of the three pads join the run.
#include "calling/screens/my_calling_bottom_sheet.h"
#include "calling/screens/phone_keyboard.h"
#include "calling/screens/phone_keyboard_forward_call.h"
#include "calling/screens/phone_keyboard_in_call.h"
#include "support/screenshots.h"
#include "ui/sheet_test_stage.h"
#include "ui/ui_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleHints>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;

namespace {

// One design unit is one pixel, so sizes in the checks can be read directly as pixels.
double padUnit(double units)
{
    return units;
}

// Fills in each field the keys depend on. A test that needs an incomplete account clears one of
// them afterwards.
SipAccount padAccount()
{
    SipAccount account;
    account.sipServer = account.authUsername = account.username = QStringLiteral("1001");
    account.password = account.alias = QStringLiteral("1001");
    account.protocol = QStringLiteral("wss");
    return account;
}

// Keys are found by object name, such as "key_5" or "key_delete". A wrong name gives null, which
// the callers use without a check.
QAbstractButton *padKey(QWidget *pad, const QString &key)
{
    return pad->findChild<QAbstractButton *>(QStringLiteral("key_") + key);
}

// The hold time comes from the platform, so the waits are built on it instead of on a fixed
// number.
int holdMs()
{
    return QGuiApplication::styleHints()->mousePressAndHoldInterval();
}

} // namespace

TEST(PhonePads, DeleteRemovesNothingAtRecognitionThenOnePer50Ms)
{
    QStringList reported;
    PhoneKeyboardInCall pad(&padUnit, &padUnit, [&](const QString &text) { reported << text; });
    // Without a complete account the keys are disabled and the clicks below would enter nothing.
    pad.setAccount(padAccount());
    pad.show();
    for (const char *key : {"1", "2", "3", "4", "5"})
        padKey(&pad, QLatin1String(key))->click();
    QAbstractButton *erase = padKey(&pad, QStringLiteral("delete"));
    ASSERT_TRUE(erase->isVisible());
    // A tap removes exactly one character.
    erase->click();
    EXPECT_EQ(pad.number(), QStringLiteral("1234"));

    sendMouse(erase, QEvent::MouseButtonPress, erase->rect().center());
    // Reaching this state changes no text yet; the first removal comes one repeat later. The spare
    // 500 ms allow for a slow machine.
    ASSERT_TRUE(waitUntil([&] { return pad.isRepeatingDelete(); }, holdMs() + 500));
    EXPECT_EQ(pad.number(), QStringLiteral("1234")) << "nothing at recognition";
    ASSERT_TRUE(waitUntil([&] { return pad.number().size() == 3; }, 200));
    ASSERT_TRUE(waitUntil([&] { return pad.number().size() == 2; }, 200));
    sendMouse(erase, QEvent::MouseButtonRelease, erase->rect().center(), Qt::NoButton);
    // The repeat may have removed one more character by now, so the length is remembered and not
    // assumed. The 150 ms that follow would fit about three more removals if the release had not
    // stopped them.
    const QString left = pad.number();
    spin(150);
    EXPECT_EQ(pad.number(), left) << "release stops at once";
    EXPECT_FALSE(pad.isRepeatingDelete());

    // Held on, it stops by itself when the number is empty, and the key disappears.
    sendMouse(erase, QEvent::MouseButtonPress, erase->rect().center());
    ASSERT_TRUE(waitUntil([&] { return pad.number().isEmpty(); }, holdMs() + 1000));
    ASSERT_TRUE(waitUntil([&] { return !pad.isRepeatingDelete(); }, 200));
    EXPECT_FALSE(erase->isVisible());
    // Every key and every removal reported the whole text.
    EXPECT_EQ(reported.mid(0, 6), QStringList({"1", "12", "123", "1234", "12345", "1234"}));
    EXPECT_EQ(reported.last(), QString());
    // Five keys, one tap and the four characters removed while holding make ten reports, however
    // the removals are split between the two holds.
    EXPECT_EQ(reported.size(), 10);
}

TEST(PhonePads, HeldEnterCallsOnceWithTheTrimmedNumber)
{
    QStringList calls;
    PhoneKeyboard pad(&padUnit, &padUnit, [&](const QString &number) { calls << number; });
    pad.show();
    // The field can take the focus only in an active window.
    QApplication::setActiveWindow(&pad);
    pad.field()->setFocus();
    keyClicks(pad.field(), QStringLiteral(" 123 "));
    ASSERT_EQ(pad.number(), QStringLiteral(" 123 "));
    // One real press followed by three automatic repeats, as a held key sends them. The repeats
    // must not start further calls.
    for (bool repeat : {false, true, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), repeat);
        QCoreApplication::sendEvent(pad.field(), &press);
    }
    QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(pad.field(), &enter);
    // The blanks at both ends are trimmed for the call, while the field itself keeps them as
    // typed.
    EXPECT_EQ(calls, QStringList({"123"}));

    // Enter with an empty number calls nothing; the call button is disabled then.
    pad.field()->clear();
    keyClick(pad.field(), Qt::Key_Enter);
    EXPECT_EQ(calls.size(), 1);
    EXPECT_FALSE(pad.actionButton()->isEnabled());
}

TEST(PhonePads, PasteDropsEveryBlankAndKeysNeedACompleteAccount)
{
    PhoneKeyboard pad(&padUnit, &padUnit, {});
    pad.show();
    // Text already present shows that pasting replaces it: the first case expects the pasted
    // digits without 777 in front.
    pad.field()->setText(QStringLiteral("777"));
    struct Case
    {
        const char *clipboard;
        const char *number;
    };
    // The cases build on each other. The last two clipboards hold nothing but blanks or nothing at
    // all, so the number from the second case must survive. Blanks inside the text go as well, but
    // letters stay.
    for (const Case &c : {Case{"09 12\t34\n5678", "0912345678"}, Case{"+84 abc", "+84abc"},
                          Case{" \n\t ", "+84abc"}, Case{"", "+84abc"}}) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        // A long press on the field pastes.
        sendMouse(pad.field(), QEvent::MouseButtonPress, pad.field()->rect().center());
        // Waits a little beyond the hold time so that the long press is recognised before the
        // release.
        spin(holdMs() + 80);
        sendMouse(pad.field(), QEvent::MouseButtonRelease, pad.field()->rect().center(),
                  Qt::NoButton);
        EXPECT_EQ(pad.number(), QString::fromUtf8(c.number)) << c.clipboard;
    }

    pad.field()->clear();
    SipAccount partial = padAccount();
    // One missing field is enough to make the account count as incomplete, just like having none.
    partial.password.clear();
    for (const std::optional<SipAccount> &account :
         {std::optional<SipAccount>(), std::optional(partial)}) {
        pad.setAccount(account);
        // click() does nothing on a disabled button, so the number stays empty.
        padKey(&pad, QStringLiteral("5"))->click();
        EXPECT_FALSE(padKey(&pad, QStringLiteral("5"))->isEnabled());
        EXPECT_TRUE(pad.number().isEmpty());
    }
    pad.setAccount(padAccount());
    padKey(&pad, QStringLiteral("5"))->click();
    padKey(&pad, QStringLiteral("#"))->click();
    EXPECT_EQ(pad.number(), QStringLiteral("5#"));
}

TEST(PhonePads, DialPadSheetClosesOnATabChangeAwayFromTheCallingTab)
{
    SheetStage stage(QLocale::Vietnamese, {900, 700});
    // Receives the handler that the sheet registers, which lets the test play the tab bar.
    std::function<void(int)> tabChanged;
    QStringList calls;
    int opened = 0;
    int closed = 0;
    MyCallingBottomSheet::showPhoneKeyboard(
        stage.page, [&] { ++closed; }, [&] { ++opened; },
        [&](const QString &number) { calls << number; }, &padUnit, &padUnit, padAccount(),
        [&](std::function<void(int)> handler) { tabChanged = std::move(handler); });
    spin(20);
    // The page and the sheet above it.
    ASSERT_EQ(stage.routeCount(), 2);
    ASSERT_TRUE(tabChanged);
    EXPECT_EQ(opened, 1);
    auto *pad = stage.navigator->findChild<PhoneKeyboard *>();
    ASSERT_NE(pad, nullptr);
    // The stage is 900 wide, so the sheet keeps its own width instead of filling the window.
    EXPECT_EQ(pad->parentWidget()->width(), 400);
    for (const char *key : {"0", "9", "1", "2"})
        padKey(pad, QLatin1String(key))->click();
    pad->actionButton()->click();
    EXPECT_EQ(calls, QStringList({"0912"}));
    saveScreenshot(&stage.window, QStringLiteral("calling_dial_pad"));

    // 2 is the calling tab's index here; moving to tab 0 is what closes the sheet.
    tabChanged(2);
    spin(20);
    EXPECT_EQ(stage.routeCount(), 2) << "the calling tab again leaves it open";
    tabChanged(0);
    ASSERT_TRUE(waitUntil([&] { return stage.routeCount() == 1; }));
    // Carries out pending deleteLater calls, so a second closing report from the sheet's
    // destruction would show up in the count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(closed, 1);
}

TEST(PhonePads, TransferAndDtmfPadsHandOnWhatWasKeyed)
{
    QStringList transfers;
    int searches = 0;
    PhoneKeyboardForwardCall transfer(
        &padUnit, &padUnit, [&](const QString &number) { transfers << number; },
        [&] { ++searches; });
    transfer.setAccount(padAccount());
    transfer.resize(400, 620);
    transfer.show();
    // Nothing has been keyed yet, and there is no transfer to an empty number.
    EXPECT_FALSE(transfer.actionButton()->isEnabled());
    for (const char *key : {"1", "0", "2", "*"})
        padKey(&transfer, QLatin1String(key))->click();
    transfer.actionButton()->click();
    transfer.findChild<QAbstractButton *>(QStringLiteral("padContactSearch"))->click();
    EXPECT_EQ(transfers, QStringList({"102*"}));
    EXPECT_EQ(searches, 1);
    // Typing is shut off here; the number is entered through the pad's keys.
    EXPECT_TRUE(transfer.field()->isReadOnly());
    saveScreenshot(&transfer, QStringLiteral("calling_transfer_pad"));

    QStringList tones;
    PhoneKeyboardInCall dtmf(&padUnit, &padUnit, [&](const QString &text) { tones << text; });
    dtmf.setAccount(padAccount());
    dtmf.resize(400, 560);
    dtmf.show();
    padKey(&dtmf, QStringLiteral("1"))->click();
    padKey(&dtmf, QStringLiteral("2"))->click();
    padKey(&dtmf, QStringLiteral("delete"))->click();
    // The callback gets the whole text after each change, not the key pressed. A deletion
    // therefore reports the shorter "1".
    EXPECT_EQ(tones, QStringList({"1", "12", "1"}));
    saveScreenshot(&dtmf, QStringLiteral("calling_dtmf_pad"));
}
