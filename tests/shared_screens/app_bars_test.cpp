// The title bar of pushed screens and the masked phone number as a person sees them.
#include "shared_screens/appbar_custom1.h"
#include "shared_screens/hide_phone_number.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace zara;

// Shows the title bar and the masked phone label as real widgets and reads back what they display.
// The bar is driven by a mouse press sent straight to its back control, which must run the close
// callback once. The label is driven through its rule: a new rule changes the shown text of the
// same widget, and the text stays plain whatever the number contains.
TEST(DashboardAppbarCustom1, BackClosesOneScreen)
{
    int closed = 0;
    AppbarCustom1 bar(QStringLiteral("Danh sách"), 0xFF000000, 0xFFFFFFFF, [&] { ++closed; });
    bar.resize(400, 54);
    bar.show();
    EXPECT_EQ(bar.title()->text(), "Danh sách");
    EXPECT_EQ(bar.height(), 54);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar.backButton(), &press);
    EXPECT_EQ(closed, 1);
}

TEST(DashboardHidephonenumber, FollowsTheSignedInUsersRule)
{
    Hidephonenumber phone(QStringLiteral("0901234567"), HidePhoneNumberOptions{true, 3, -3},
                          Hidephonenumber::Look{});
    phone.resize(300, 20);
    phone.show();
    EXPECT_EQ(phone.text(), "090****567");
    phone.setRule(HidePhoneNumberOptions{false, 3, -3});
    EXPECT_EQ(phone.text(), "0901234567");
    // Prefix 2 keeps "12" and suffix -2 alone would keep "23"; the tail starts only after the
    // head, so just "3" follows the asterisks.
    Hidephonenumber shortNumber(QStringLiteral("123"), HidePhoneNumberOptions{true, 2, -2},
                                Hidephonenumber::Look{});
    EXPECT_EQ(shortNumber.text(), "12****3") << "short numbers are masked too, no digit twice";
}

TEST(DashboardHidephonenumber, ShowsMarkupInTheNumberAsWritten)
{
    // The rule is off, so the markup reaches the label unmasked; only the plain text format stops
    // Qt from rendering the tags.
    const QString written = QStringLiteral("<b>09</b><img src=x>");
    Hidephonenumber phone(written, HidePhoneNumberOptions{false, 3, -3}, Hidephonenumber::Look{});
    phone.resize(400, 20);
    phone.show();
    EXPECT_EQ(phone.text(), written);
    EXPECT_EQ(phone.textFormat(), Qt::PlainText);
}
