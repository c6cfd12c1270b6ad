// The customer card: what it shows of a customer, and what its own parts do when tapped.
#include "customer_screens_fixture.h"
#include "customers/screens/customer_call.h"
#include "customers/screens/customer_info_card.h"
#include "customers/screens/customer_screens.h"
#include "shared_screens/hide_phone_number.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/ui_test_support.h"

using namespace zara;
using namespace zara::customers;
using namespace zara::test;

namespace {

// Builds a single card per call on an opened page, counts the taps that fall through to the card,
// and sends calls to the fixture's shell, where the tests read them back.
class CustomerCardTest : public CustomerScreensTest
{
protected:
    // The base fixture is set up first because the installed callback hands out its dependencies.
    void SetUp() override
    {
        CustomerScreensTest::SetUp();
        CustomerScreens::install([this] { return deps(); });
    }
    // Taken down in the reverse order, so the callback, which refers to this fixture, is removed
    // before the base fixture is dismantled.
    void TearDown() override
    {
        CustomerScreens::uninstall();
        CustomerScreensTest::TearDown();
    }

    // A card on a page of its own, its taps counted.
    CustomerInfoCard *show(const Customer &customer, bool ownTargetsOff = false)
    {
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        open(page);
        CustomerInfoCard::Actions actions;
        actions.onTap = [this] { ++cardTaps; };
        // With this set, the card's own parts no longer react and a tap on them counts as a tap on
        // the card.
        actions.ownTargetsOff = ownTargetsOff;
        actions.masking = masking;
        actions.call = [this](const QString &number, const QString &name) {
            CustomerCall::place(shell.get(), nullptr, number, name);
        };
        // Returns sizes unchanged, so the card is laid out without scaling.
        const RelativeUnit unit = [](double v) { return v; };
        auto *card = new CustomerInfoCard(customer, unit, unit, QMarginsF(8, 8, 8, 8),
                                          std::move(actions), page);
        column->addWidget(card);
        column->addStretch(1);
        // Lets the layout settle, since tap works out its position from the widget's height.
        spin(40);
        return card;
    }

    // Clicks 4 pixels from the left edge at half height, so the point follows the widget's real
    // size.
    void tap(QWidget *widget)
    {
        click(widget, QPoint(4, widget->height() / 2));
        spin(40);
    }

    int cardTaps = 0;
};

} // namespace

TEST_F(CustomerCardTest, ShowsTheFirstNumberMaskedAndDialsItInFull)
{
    // Keeps the first three and the last two characters: 0901 234-567 becomes 090****67. The four
    // stars do not tell how many characters are hidden.
    masking = {true, 3, -2};
    Customer customer = fullCustomer(5);
    customer.phone = {QStringLiteral("0901 234-567"), QStringLiteral("0287654321"),
                      QStringLiteral("0111")};
    CustomerInfoCard *card = show(customer);
    saveScreenshot(card, QStringLiteral("customer_card"));
    EXPECT_EQ(textsOf(card, "CustomerName"), QStringList{"Nguyễn Văn An"});
    auto *phone = card->findChild<QLabel *>("CustomerPhone");
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->text(), "090****67") << "only the first number, masked";
    EXPECT_EQ(textsOf(card, "CustomerAddress"), QStringList{"12 Lê Lợi, Quận 1, TP. Hồ Chí Minh"});

    tap(card->phoneRow());
    ASSERT_EQ(shell->calls.size(), 1u);
    // Masking affects only the label. The call gets the whole number, with the space and the
    // hyphen removed.
    EXPECT_EQ(shell->calls[0].number, "0901234567") << "the full number, as dialable digits";
    EXPECT_EQ(shell->calls[0].name, "Nguyễn Văn An");
    // The phone row keeps the tap to itself, so the card must not react as well.
    EXPECT_EQ(cardTaps, 0);

    // A number holding more than a phone number is refused, never dialled.
    customer.phone = {QStringLiteral("0901;reboot")};
    // The count stays at the one call made before.
    tap(show(customer)->phoneRow());
    EXPECT_EQ(shell->calls.size(), 1u);

    // In the picker the phone row is part of the card.
    customer.phone = {QStringLiteral("0901234567")};
    // The number is valid here, so only the switched-off targets can explain why no call is made.
    tap(show(customer, true)->phoneRow());
    EXPECT_EQ(shell->calls.size(), 1u);
    // This is the first tap to reach the card; even the refused number above was not passed on to
    // it.
    EXPECT_EQ(cardTaps, 1);
}

TEST_F(CustomerCardTest, TwoNotesOrHistoryLinesShowMoreAndOpenTheirSheet)
{
    // A null sheetScreen means that the section opens nothing and the tap goes to the card.
    struct Case
    {
        const char *section;
        int entries;
        const char *sheetScreen;
    };
    const Case cases[] = {
        {"CustomerHistorySection", 1, nullptr},
        {"CustomerHistorySection", 2, "CustomerHistory"},
        {"CustomerNoteSection", 1, nullptr},
        {"CustomerNoteSection", 2, "CustomerNotes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.section) + " x" + std::to_string(c.entries));
        Customer customer = fullCustomer(7);
        // Both lists are cut to the same length, so the sample customer must bring at least two
        // entries of each.
        customer.historySummary = customer.historySummary.mid(0, c.entries);
        customer.noteSummary = customer.noteSummary.mid(0, c.entries);
        CustomerInfoCard *card = show(customer);
        auto *section = card->findChild<QWidget *>(QString::fromLatin1(c.section));
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->findChild<QLabel *>("CustomerMore") != nullptr, c.entries >= 2);
        // Taps and routes add up over the cases, so the checks compare with the values just before
        // the tap.
        const int taps = cardTaps;
        const size_t routes = navigator->routes().size();
        tap(section);
        if (c.sheetScreen) {
            ASSERT_EQ(navigator->routes().size(), routes + 1);
            QWidget *list = topScreen(navigator, c.sheetScreen);
            ASSERT_NE(list, nullptr);
            // The sheet lists both entries in full, not only the one that the card left out.
            EXPECT_EQ(list->findChildren<QLabel *>("CustomerEntry").size(), 2);
            EXPECT_EQ(cardTaps, taps);
            // Closes the sheet so that the next case does not open its card while this one is
            // still on the stack.
            navigator->pop();
            spin(40);
        } else {
            EXPECT_EQ(navigator->routes().size(), routes);
            EXPECT_EQ(cardTaps, taps + 1) << "a single entry is part of the card";
        }
    }
}

TEST_F(CustomerCardTest, ShowsOnlyWhatTheCustomerHas)
{
    Customer bare;
    bare.id = 1;
    bare.name = QStringLiteral("Bare");
    // The second note has text, yet the section stays away: whether it appears depends on the
    // first note alone.
    bare.noteSummary = {NoteSummary{1, {}, {}, QString()}, NoteSummary{2, {}, {}, "later"}};
    CustomerInfoCard *card = show(bare);
    EXPECT_EQ(card->phoneRow(), nullptr);
    EXPECT_EQ(card->historySection(), nullptr);
    EXPECT_EQ(card->noteSection(), nullptr) << "the first note is empty";
    // A card without phone, history and notes still has one dividing rule.
    EXPECT_EQ(card->findChildren<QWidget *>("CustomerRule").size(), 1);

    Customer both = fullCustomer(2);
    card = show(both);
    ASSERT_NE(card->historySection(), nullptr);
    ASSERT_NE(card->noteSection(), nullptr);
    // y() is measured within the parent widget, so a smaller value means higher up for sections
    // that share a parent.
    EXPECT_LT(card->historySection()->y(), card->noteSection()->y()) << "history before notes";
}
