/*
 * Drives each text field inside a shown window with synthetic mouse and key events, then checks
 * its buttons, its messages and the callbacks recorded along the way. The host window also holds a
 * plain line edit, so a test can take focus away from the field and see what that reports. Text
 * arrives either from code, through the controller or setText, or from key events that count as
 * the person typing, and some checks depend on that difference. The name field test also puts time
 * under a manual clock, so its delays pass when the test advances them.
 */
#include "manual_ui_clock.h"
#include "support/async.h"
#include "support/call_recorder.h"
#include "ui/assets/picture_widget.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/text_fields/custom_text_field.h"
#include "ui/text_fields/round_icon_button.h"
#include "ui/text_fields/search_text_field.h"
#include "ui/text_fields/text_controller.h"
#include "ui/text_fields/text_field_widget.h"
#include "ui_test_support.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::CallRecorder;
using zara::test::unitSx;
using zara::test::unitSy;

namespace {

// Returns the message to show, or nothing when the text is acceptable. "zara.vn" passes both
// checks, while "zara vn" fails the second.
std::optional<QString> notEmpty(const QString &text)
{
    // Blank text must be tested first: "   " also contains spaces, so in the other order it would
    // be reported as a bad address.
    if (text.trimmed().isEmpty())
        return QStringLiteral("Vui lòng nhập");
    if (text.contains(QLatin1Char(' ')))
        return QStringLiteral("Url không hợp lệ");
    return std::nullopt;
}

// A shown window holding one field, active so that focus can move.
struct Host
{
    // The layout makes both inputs children of this window, so they are destroyed with it.
    QWidget window;
    // A second place for the focus to go; focusing it makes the tested field lose focus.
    QLineEdit *other = new QLineEdit;

    // Takes ownership of the field through the layout, so callers pass a heap object and never
    // delete it.
    explicit Host(QWidget *field)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        // Qt gives keyboard focus to widgets of the active window. Without this, setFocus would be
        // remembered but hasFocus would stay false and no focus loss would reach the field.
        QApplication::setActiveWindow(&window);
    }
};

} // namespace

TEST(TextFieldWidget, PasswordFieldShowsToggleDividerAndClearAsTextArrives)
{
    // Declared before the host, so it is destroyed after the field that holds its address.
    TextController controller;
    auto *field =
        new TextFieldWidget({.controller = &controller, .hint = "Mật khẩu", .isPassword = true});
    Host host(field);
    ASSERT_NE(field->passwordToggle(), nullptr);
    EXPECT_EQ(field->clearButton(), nullptr);
    EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Password);

    // Typing goes through the line edit, not the controller, which proves that typed text travels
    // back to the controller.
    zara::test::keyClicks(field->lineEdit(), QStringLiteral("secret"));
    EXPECT_EQ(controller.text(), QStringLiteral("secret"));
    ASSERT_NE(field->clearButton(), nullptr);
    ASSERT_NE(field->passwordToggle(), nullptr);

    zara::test::click(field->passwordToggle());
    EXPECT_FALSE(field->isObscured());
    EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Normal);
    zara::test::click(field->passwordToggle());
    EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Password);

    // The clear button exists while there is text. After this click the getter returns null again,
    // so it is asked afresh at each check instead of being kept in a variable.
    zara::test::click(field->clearButton());
    EXPECT_EQ(controller.text(), QString());
    EXPECT_EQ(field->clearButton(), nullptr);
}

TEST(TextFieldWidget, ValidityMarkFollowsTheValidator)
{
    struct Case
    {
        QString text;
        const char *mark;
    };
    // The order of the rows matters because one field goes through them in turn. Blank text gets
    // no mark although the validator rejects it, and the last row goes straight from an invalid
    // mark to none.
    const Case cases[] = {
        {QString(), nullptr},
        {QStringLiteral("   "), nullptr},
        {QStringLiteral("zara.vn"), "validMark"},
        {QStringLiteral("zara vn"), "invalidMark"},
        {QString(), nullptr}, // cleared again: no mark
    };
    TextController controller;
    auto *field = new TextFieldWidget({.controller = &controller,
                                       .hint = "Địa chỉ",
                                       .validator = notEmpty,
                                       .showValidity = true});
    Host host(field);
    for (const Case &c : cases) {
        controller.setText(c.text);
        if (!c.mark) {
            EXPECT_EQ(field->validityMark(), nullptr) << c.text.toStdString();
        } else {
            // Asserted rather than expected, because the next line dereferences the mark.
            ASSERT_NE(field->validityMark(), nullptr) << c.text.toStdString();
            EXPECT_EQ(field->validityMark()->objectName(), QLatin1String(c.mark));
        }
    }
}

TEST(TextFieldWidget, ValidatesOnUserInteractionOnly)
{
    TextController controller;
    auto *field = new TextFieldWidget({.controller = &controller,
                                       .hint = "Tên đăng nhập",
                                       .validator = notEmpty,
                                       .autovalidateMode = AutovalidateMode::onUserInteraction});
    Host host(field);
    controller.setText(QStringLiteral("a b")); // set by the code: no error shown yet
    EXPECT_FALSE(field->errorText().has_value());
    // "a b" shrinks to "a ", then "a", then nothing. The validator accepts "a", so the message
    // checked after the third key comes from the empty text and not from the space.
    zara::test::keyClick(field->lineEdit(), Qt::Key_Backspace);
    zara::test::keyClick(field->lineEdit(), Qt::Key_Backspace);
    zara::test::keyClick(field->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(field->errorText(), QStringLiteral("Vui lòng nhập"));
    // Further typing validates again, so the message goes away without a call to validate().
    zara::test::keyClicks(field->lineEdit(), QStringLiteral("an"));
    EXPECT_FALSE(field->errorText().has_value());
    EXPECT_TRUE(field->validate());
}

TEST(SearchTextField, ReportsSubmissionsAsThePersonActs)
{
    CallRecorder<const QString &> submitted;
    CallRecorder<const QString &> changed;
    auto *search = new SearchTextField(
        unitSy(), unitSx(),
        {.hint = "Tìm kiếm", .onSubmitted = submitted.callback(), .onChanged = changed.callback()});
    Host host(search);
    EXPECT_FALSE(search->clearButton()->isVisible());

    // Since the field has not had focus, the empty submission below comes from the clear button
    // and not from a loss of focus.
    search->lineEdit()->setText(QStringLiteral("an")); // never focused
    ASSERT_TRUE(search->clearButton()->isVisible());
    zara::test::click(search->clearButton());
    EXPECT_EQ(submitted.calls, QStringList{QString()}) << "clearing reports an empty text";
    EXPECT_FALSE(search->clearButton()->isVisible());

    submitted.calls.clear();
    search->lineEdit()->setFocus();
    zara::test::keyClicks(search->lineEdit(), QStringLiteral("bình"));
    // The text is typed one character at a time, so the last reported change is the one compared
    // with the whole word.
    EXPECT_EQ(changed.calls.last(), QStringLiteral("bình"));
    zara::test::click(search->searchButton());
    // Waits because the second report may come after the click has returned. Both entries hold the
    // same text, so the check proves their number, not their order.
    ASSERT_TRUE(zara::test::waitUntil([&] { return submitted.calls.size() == 2; }));
    EXPECT_EQ(submitted.calls, (QStringList{QStringLiteral("bình"), QStringLiteral("bình")}))
        << "once by the icon, once by the loss of focus";

    submitted.calls.clear();
    search->lineEdit()->clear();
    search->lineEdit()->setFocus();
    host.other->setFocus();
    // Gives a late report time to arrive; checking at once could pass merely because nothing had
    // run yet.
    zara::test::spin(20);
    EXPECT_TRUE(submitted.calls.isEmpty()) << "losing focus with an empty text reports nothing";
    search->lineEdit()->setFocus();
    zara::test::keyClicks(search->lineEdit(), QStringLiteral("x"));
    zara::test::keyClick(search->lineEdit(), Qt::Key_Return);
    // Comparing the whole list also shows that Return reported the text once, not twice.
    EXPECT_EQ(submitted.calls, QStringList{QStringLiteral("x")});
}

TEST(CustomTextField, SubmitsATrimmedNameOnceAndKeepsEditingABlankOne)
{
    zara::test::ManualUiClock clock;
    CallRecorder<const QString &> submitted;
    int taps = 0;
    auto *field = new CustomTextField(unitSy(), unitSx(),
                                      {.onTap = [&] { ++taps; },
                                       .text = "Nhóm bán hàng",
                                       .hint = "Nhập tên cuộc trò chuyện...",
                                       .onSubmit = submitted.callback()});
    Host host(field);
    clock.advance(0);
    EXPECT_EQ(field->lineEdit()->text(), QStringLiteral("Nhóm bán hàng"));
    // Until editing starts the name is read-only, and a click on it goes to onTap.
    EXPECT_TRUE(field->lineEdit()->isReadOnly());
    zara::test::click(field->lineEdit());
    EXPECT_EQ(taps, 1);

    // Synthetic clicks do not move the real pointer, so the hover is sent by hand before the edit
    // button is looked up.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(field, &enter);
    ASSERT_NE(field->editButton(), nullptr);
    zara::test::click(field->editButton());
    // Focus is checked after this delay, which on the manual clock passes through this call alone.
    clock.advance(CustomTextField::kFocusDelayMs);
    EXPECT_TRUE(field->isEditing());
    EXPECT_TRUE(field->lineEdit()->hasFocus());

    field->lineEdit()->setText(QStringLiteral("   "));
    host.other->setFocus();
    EXPECT_TRUE(field->isEditing()) << "a blank name keeps the field editing";
    EXPECT_TRUE(submitted.calls.isEmpty());

    field->lineEdit()->setFocus();
    // The surrounding spaces must be gone from the submitted name, while those inside it stay.
    field->lineEdit()->setText(QStringLiteral("  Nhóm mới  "));
    host.other->setFocus();
    field->lineEdit()->setFocus();
    // The clock has not moved since the first loss of focus, so both fall in the same settling
    // period and must give one submission.
    host.other->setFocus(); // a second loss of focus within 60 ms
    EXPECT_EQ(submitted.calls, QStringList{QStringLiteral("Nhóm mới")});
    // Once the settling time is over, the field returns to its read-only state.
    clock.advance(CustomTextField::kSubmitSettleMs);
    EXPECT_FALSE(field->isEditing());
    EXPECT_TRUE(field->lineEdit()->isReadOnly());
}
