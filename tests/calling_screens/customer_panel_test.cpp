// The customer panel of a call as a person sees it: the money format, the card, the latest
// order's lines and arrow, the five tabs with their row limits and the expanded row they share,
// the empty boxes of a look-up without data, and the cart button's rights and brand. Pictures
// of the panel with each tab join the run.
#include "calling/screens/customer_view1.h"
#include "support/screenshots.h"
#include "ui/purchases/customer_tab_view.h"
#include "ui/theme/app_fonts.h"
#include "ui/theme/money_format.h"
#include "ui/ui_test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;

namespace {

// Keeps design units equal to pixels, so the panel's 430 by 932 below is also its size in units.
double panelUnit(double units)
{
    return units;
}

// The amounts belong to the whole line and are not multiplied by the quantity of 2: 500000 before
// a discount of 50000 leaves 450000, which is the figure the row shows.
LastThreeOrderItem line(int i, qint64 before, qint64 discount)
{
    LastThreeOrderItem item;
    item.gcode = QStringLiteral("SP%1").arg(i);
    item.name = QStringLiteral("Áo sơ mi lụa %1").arg(i);
    item.quantity = 2;
    item.amount_before_discount = before;
    item.total_discount = discount;
    item.amount_after_discount = before - discount;
    return item;
}

// Only the first line carries a discount, 50000, so that is also the discount of the whole order.
// The total is taken as given and not summed from the lines, which lets a test make the two agree
// or differ. The number of lines doubles as the day of the date and must stay a single digit.
LastThreeOrder order(const QString &receipt, int lines, qint64 total)
{
    LastThreeOrder o;
    o.receipt_id = receipt;
    o.order_date = QStringLiteral("2024-05-0%1").arg(lines);
    o.created_by = QStringLiteral("Nguyễn Văn A");
    o.total_amount = total;
    for (int i = 0; i < lines; ++i)
        o.items << line(i + 1, 500000, i == 0 ? 50000 : 0);
    return o;
}

QList<SkuSales> skus(int count)
{
    QList<SkuSales> list;
    for (int i = 0; i < count; ++i)
        list << SkuSales{QStringLiteral("G%1").arg(i), QStringLiteral("Sản phẩm %1").arg(i), 3};
    return list;
}

// The value is text because the panel has to cope with a number, a word or nothing at all in it.
Voucher voucher(const QString &name, const QString &value)
{
    Voucher v;
    v.name = name;
    v.value = value;
    v.status = QStringLiteral("Active");
    v.status_date = QStringLiteral("2024-01-01");
    v.end_date = QStringLiteral("2024-12-31");
    return v;
}

// A look-up whose list sizes sit around the limits. The latest order has four lines where three
// are shown at first, one SKU list has 11 entries and the other exactly the 10 that fit, and the
// three vouchers hold a number, a word and an empty value.
CustomerData fullData()
{
    CustomerInfo info;
    info.name = QStringLiteral("Trần Thị Lan");
    info.address = QStringLiteral("12 Lê Lợi, Quận 1, TP. Hồ Chí Minh");
    info.card_code = QStringLiteral("8930000000013");
    info.email = QStringLiteral("lan@example.test");
    info.first_purchase_date = QStringLiteral("2021-03-04");
    info.last_purchase_date = QStringLiteral("2024-05-04");
    info.rank = QStringLiteral("Gold");
    OrderInfo orders;
    orders.last_three_order = QList<LastThreeOrder>{order(QStringLiteral("HD001"), 4, 1950000),
                                                    order(QStringLiteral("HD002"), 2, 1000000)};
    orders.top_10_sku_highest_sales = skus(11);
    orders.top_5_sku_highest_purchase = skus(10);
    orders.vouchers = QList<Voucher>{voucher(QStringLiteral("Giảm 50K"), QStringLiteral("50000")),
                                     voucher(QStringLiteral("Quà tặng"), QStringLiteral("free")),
                                     voucher(QStringLiteral("Trống"), QString())};
    VoucherSpa spa;
    spa.name = QStringLiteral("Spa 1");
    spa.value = QStringLiteral("1250000");
    orders.vouchers_spa = QList<VoucherSpa>{spa, spa};
    return CustomerData{info, orders};
}

// Searches the whole tree under the widget by object name. An opened row's details are named
// detailLine, so they do not add to the count.
QList<QWidget *> rowsOf(QWidget *widget)
{
    return widget->findChildren<QWidget *>(QStringLiteral("row"));
}

QToolButton *arrowOf(QWidget *widget)
{
    return widget->findChild<QToolButton *>(QStringLiteral("moreArrow"));
}

// The texts come in the order in which the cells stand among the row's children; the comparisons
// with whole lists depend on it.
QStringList cellsOf(QWidget *row)
{
    QStringList texts;
    for (auto *label : row->findChildren<QLabel *>(QStringLiteral("cell")))
        texts << label->text();
    return texts;
}

// The panel with its ports tied to plain fields. A test changes may or brand and then calls
// changed, the function the panel handed over through listen, to make it look again. The ports
// hold the fixture's address, so it must not be copied or moved after construction.
struct PanelFixture
{
    explicit PanelFixture(CustomerData data = fullData(), bool vietnamese = true)
    {
        ports.mayOpenPurchases = [this] { return may; };
        ports.brand = [this] { return brand; };
        ports.listen = [this](QObject *, std::function<void()> f) { changed = std::move(f); };
        ports.fetchOrganization = [this] { ++fetches; };
        ports.openPurchaseHistory = [this](QWidget *, const QString &phone, const QString &b) {
            opened << phone + QLatin1Char('|') + b;
        };
        // The ports are filled before the panel is made, since the panel already uses them while
        // starting: it hands over its listener and asks for the organisations.
        panel = std::make_unique<CustomerView1>(data, &panelUnit, &panelUnit,
                                                QStringLiteral("0901234567"), ports, vietnamese);
        panel->resize(430, 932);
        panel->show();
        spin(20);
    }

    bool may = true;
    QString brand;
    int fetches = 0;
    QStringList opened;
    std::function<void()> changed;
    CustomerPanelPorts ports;
    // Declared last so that the panel is destroyed first, while the fields its ports refer to
    // still exist.
    std::unique_ptr<CustomerView1> panel;
};

} // namespace

// The number is rounded, not cut, so 1234.6 becomes 1.235. No currency sign is added; the places
// that show an amount put their own after it, with a space in the rows and without one in the
// summary.
TEST(CustomerPanel, MoneyIsGroupedByThreeWithAFullStopAndNoDecimals)
{
    const std::pair<double, const char *> cases[] = {
        {1234567, "1.234.567"}, {0, "0"}, {999, "999"}, {1250000, "1.250.000"}, {1234.6, "1.235"}};
    for (const auto &[amount, text] : cases)
        EXPECT_EQ(formatMoney(amount), QLatin1String(text)) << amount;
}

TEST(CustomerPanel, CardShowsTheLookupAndAnEmptyLookupShowsLabelsAndNoDataBoxes)
{
    AppFonts::load();
    PanelFixture full;
    EXPECT_EQ(full.panel->findChild<QLabel *>(QStringLiteral("customerName"))->text(),
              QStringLiteral("Trần Thị Lan"));
    QStringList values;
    for (auto *label : full.panel->findChildren<QLabel *>(QStringLiteral("infoValue")))
        values << label->text();
    EXPECT_EQ(values, (QStringList{"12 Lê Lợi, Quận 1, TP. Hồ Chí Minh", "8930000000013",
                                   "lan@example.test", "2021-03-04", "2024-05-04", "Gold"}));
    EXPECT_EQ(full.fetches, 1) << "the customer section asks for the organisations once";

    // Nothing known: the labels stay, the values are empty and every list shows its empty box.
    PanelFixture empty(CustomerData{}, false);
    EXPECT_TRUE(empty.panel->findChild<QLabel *>(QStringLiteral("customerName"))->text().isEmpty());
    QStringList labels;
    for (auto *label : empty.panel->findChildren<QLabel *>(QStringLiteral("infoLabel")))
        labels << label->text();
    EXPECT_EQ(labels, (QStringList{"Address", "Card code 13", "Email", "First order date",
                                   "Recent purchase date", "Membership"}));
    for (auto *label : empty.panel->findChildren<QLabel *>(QStringLiteral("infoValue")))
        EXPECT_TRUE(label->text().isEmpty());
    // Gives an empty text when the widget or its box is missing, so a failure shows up as a wrong
    // text instead of a crash.
    const auto box = [](QWidget *w) {
        auto *label = w ? w->findChild<QLabel *>(QStringLiteral("emptyBox")) : nullptr;
        return label ? label->text() : QString();
    };
    EXPECT_EQ(box(empty.panel->latestOrder()), QStringLiteral("No data"));
    // The bodies of all five tabs can be read without selecting them, so they are filled from the
    // start and not on the first visit.
    for (int tab = 0; tab < 5; ++tab)
        EXPECT_EQ(box(empty.panel->tabs()->body(tab)), QStringLiteral("No data")) << tab;
}

TEST(CustomerPanel, LatestOrderShowsThreeLinesUntilTheArrowAndStrikesADiscountedTotal)
{
    AppFonts::load();
    PanelFixture fixture;
    DetailLastProduct *latest = fixture.panel->latestOrder();
    ASSERT_EQ(rowsOf(latest).size(), 3);
    // isVisibleTo asks whether the arrow would show if the section did, so the answer does not
    // depend on the state of the widgets around it.
    ASSERT_TRUE(arrowOf(latest)->isVisibleTo(latest));
    EXPECT_EQ(arrowOf(latest)->arrowType(), Qt::DownArrow);
    EXPECT_EQ(cellsOf(rowsOf(latest).first()),
              (QStringList{"SP1", "Áo sơ mi lụa 1", "2", "450.000 đ"}));
    QStringList summary;
    for (auto *label : latest->findChildren<QLabel *>(QStringLiteral("summaryLine")))
        summary << label->text();
    // Four lines of 500.000 before discount: 2.000.000 struck through, then the total.
    ASSERT_EQ(summary.size(), 4);
    EXPECT_TRUE(summary[1].contains(QStringLiteral("line-through'>2.000.000đ")));
    EXPECT_TRUE(summary[1].contains(QStringLiteral("1.950.000đ")));
    // The discount line adds up the line discounts, here the 50.000 of the first line alone.
    EXPECT_TRUE(summary[2].contains(QStringLiteral("50.000đ")));
    arrowOf(latest)->click();
    spin(10);
    EXPECT_EQ(rowsOf(latest).size(), 4);
    EXPECT_EQ(arrowOf(latest)->arrowType(), Qt::UpArrow);

    // Three lines whose sum is the total: no arrow (its room kept) and no struck sum.
    CustomerData data = fullData();
    data.order_info->last_three_order =
        QList<LastThreeOrder>{order(QStringLiteral("HD9"), 3, 1450000)};
    // Brings sum and total together: three lines of 500.000 before discount make 1.500.000, the
    // same as the new total. With nothing taken off there is no higher sum to strike through.
    data.order_info->last_three_order->first().items[0].total_discount = 0;
    data.order_info->last_three_order->first().total_amount = 1500000;
    PanelFixture exact(data);
    latest = exact.panel->latestOrder();
    EXPECT_EQ(rowsOf(latest).size(), 3);
    EXPECT_FALSE(arrowOf(latest)->isVisibleTo(latest));
    for (auto *label : latest->findChildren<QLabel *>(QStringLiteral("summaryLine")))
        EXPECT_FALSE(label->text().contains(QStringLiteral("line-through")));
}

TEST(CustomerPanel, TabsListTenRowsUntilTheirArrowAndShowVoucherValues)
{
    AppFonts::load();
    PanelFixture fixture;
    CustomerTabView *tabs = fixture.panel->tabs();
    struct Case
    {
        int tab;
        int rows;
        bool arrow;
    };
    // Eleven entries give ten rows and an arrow, exactly ten give no arrow, and the three vouchers
    // stay below the limit.
    for (const Case &c : {Case{1, 10, true}, Case{2, 10, false}, Case{3, 3, false}}) {
        SCOPED_TRACE(c.tab);
        tabs->chips()[c.tab]->setFocus();
        tabs->selectTab(c.tab);
        EXPECT_TRUE(tabs->chips()[c.tab]->isSelected());
        EXPECT_TRUE(tabs->body(c.tab)->isVisible());
        EXPECT_FALSE(tabs->body(0)->isVisible());
        EXPECT_EQ(rowsOf(tabs->body(c.tab)).size(), c.rows);
        EXPECT_EQ(arrowOf(tabs->body(c.tab))->isVisibleTo(tabs->body(c.tab)), c.arrow);
    }
    tabs->selectTab(1);
    arrowOf(tabs->body(1))->click();
    spin(10);
    EXPECT_EQ(rowsOf(tabs->body(1)).size(), 11);

    // A decimal value as money, an empty one empty, anything else as received.
    const auto values = [&](int tab) {
        // The value stands in the last cell of a row, which holds for the tabs this is used on,
        // the vouchers and the spa vouchers.
        QStringList list;
        for (QWidget *row : rowsOf(tabs->body(tab)))
            list << cellsOf(row).last();
        return list;
    };
    // The text 50000 reads as a number and is grouped as money, while free passes through
    // unchanged.
    EXPECT_EQ(values(3), (QStringList{"50.000 đ", "free", ""}));
    EXPECT_EQ(values(4), (QStringList{"1.250.000 đ", "1.250.000 đ"}));
    EXPECT_EQ(cellsOf(rowsOf(tabs->body(0)).first()),
              (QStringList{"HD001", "1.950.000 đ", "2024-05-04", "Nguyễn Văn A"}));
}

// One index serves three tabs, so opening the second order also opens the second row of both
// voucher tabs, even in a tab that is not selected. A maintainer who gives each tab its own index
// changes what a person sees on switching.
TEST(CustomerPanel, TheExpandedRowIsSharedByRecentOrdersAndBothVoucherTabs)
{
    AppFonts::load();
    PanelFixture fixture;
    CustomerTabView *tabs = fixture.panel->tabs();
    const auto expanded = [&](int tab) {
        return tabs->body(tab)->findChildren<QWidget *>(QStringLiteral("expandedRow")).size();
    };
    const auto rowButtons = [&](int tab) {
        return tabs->body(tab)->findChildren<QAbstractButton *>(QStringLiteral("rowButton"));
    };
    rowButtons(0)[1]->click();
    spin(10);
    EXPECT_EQ(tabs->expandedRow(), 1);
    EXPECT_EQ(expanded(0), 1);
    // The order's lines stand below it.
    QStringList lines;
    for (auto *line : tabs->body(0)->findChildren<QWidget *>(QStringLiteral("detailLine")))
        lines << cellsOf(line).first();
    // The second order, HD002, has two lines, so these are its own and not the four of the first
    // order.
    EXPECT_EQ(lines, (QStringList{"SP1", "SP2"}));

    tabs->selectTab(3);
    EXPECT_EQ(expanded(3), 1) << "the second voucher shows expanded";
    EXPECT_EQ(expanded(4), 1);
    QStringList details;
    for (auto *line : tabs->body(3)->findChildren<QWidget *>(QStringLiteral("detailLine")))
        details << cellsOf(line).first();
    EXPECT_EQ(details, (QStringList{"Start date", "End date", "Status", "Used in store",
                                    "Receipt No", "Use date"}));
    // A click on the open row closes it for the other tabs too; -1 stands for no open row.
    rowButtons(3)[1]->click();
    spin(10);
    EXPECT_EQ(tabs->expandedRow(), -1);
    EXPECT_EQ(expanded(3), 0);
    EXPECT_EQ(expanded(0), 0);
    // Top-SKU rows never expand.
    tabs->selectTab(1);
    // tapRow works on the selected tab, here the first SKU list, and leaves the shared index as it
    // was.
    tabs->tapRow(0);
    EXPECT_EQ(tabs->expandedRow(), -1);
}

TEST(CustomerPanel, TheCartFollowsTheRightsAndOpensThePurchasesOnlyWithABrand)
{
    AppFonts::load();
    PanelFixture fixture;
    fixture.may = false;
    // Without the right the button is removed, not merely disabled, and it is back after the next
    // change. Ask cartButton again after each change instead of keeping its pointer.
    fixture.changed();
    EXPECT_EQ(fixture.panel->cartButton(), nullptr);
    fixture.may = true;
    fixture.changed();
    ASSERT_NE(fixture.panel->cartButton(), nullptr);

    // No organisation yet: nothing happens.
    fixture.panel->openPurchases();
    EXPECT_TRUE(fixture.opened.isEmpty());
    fixture.brand = QStringLiteral("Zara");
    fixture.changed();
    // A press and a release at the centre make a real click on the button; the release reports no
    // button as still held.
    sendMouse(fixture.panel->cartButton(), QEvent::MouseButtonPress,
              fixture.panel->cartButton()->rect().center());
    sendMouse(fixture.panel->cartButton(), QEvent::MouseButtonRelease,
              fixture.panel->cartButton()->rect().center(), Qt::NoButton);
    spin(20);
    fixture.panel->openPurchases();
    ASSERT_FALSE(fixture.opened.isEmpty());
    // The purchases may have been opened twice by now, by the click and by the direct call, so the
    // last entry is compared and not the count. It joins the phone number given to the panel with
    // the brand.
    EXPECT_EQ(fixture.opened.last(), QStringLiteral("0901234567|Zara"));
}

TEST(Screenshots, CustomerPanelTabs)
{
    AppFonts::load();
    PanelFixture fixture;
    // Opens the first order. As the index is shared, the pictures of the two voucher tabs show
    // their first row opened as well.
    fixture.panel->tabs()->tapRow(0);
    saveScreenshot(fixture.panel.get(), QStringLiteral("calling_customer_panel"), 60);
    auto *area = fixture.panel->findChild<QScrollArea *>(QStringLiteral("panelScroll"));
    ASSERT_TRUE(area);
    for (int tab = 0; tab < 5; ++tab) {
        fixture.panel->tabs()->selectTab(tab);
        if (tab == 1)
            fixture.panel->tabs()->toggleShowAll(1);
        // The scroll range follows the height of the selected tab, so the layout has to settle
        // before the position is set, or the value could be cut to the old range.
        spin(30);
        // Brings the tabs to the top of the picture with 8 px left above them.
        area->verticalScrollBar()->setValue(fixture.panel->tabs()->y() - 8);
        saveScreenshot(fixture.panel.get(), QStringLiteral("calling_customer_panel_tab%1").arg(tab),
                       60);
    }
    // The same panel in its other extreme, in English and without any data, so the picture shows
    // the labels and the empty boxes.
    PanelFixture empty(CustomerData{}, false);
    saveScreenshot(empty.panel.get(), QStringLiteral("calling_customer_panel_empty"), 60);
}
