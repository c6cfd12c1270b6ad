// The money texts of the order screens (the currency table over the locale's grouping), the
// totals per currency of ticked lines, the quantity bounds, the line price and the status
// colours.
#include "orders/screens/cart_totals.h"
#include "orders/screens/currency_text.h"
#include "orders/screens/order_widgets.h"
#include "orders_screens_fixture.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::orders;
using zara::test::cartLine;

namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kVietnamese(QLocale::Vietnamese, QLocale::Vietnam);

TEST(CurrencyText, WritesEachCurrencyWithItsSymbolAndDecimalsInTheLocale)
{
    struct Case
    {
        double amount;
        const char *code;
        QLocale locale;
        QString shown;
    };
    const Case cases[] = {
        {198, "VND", kEnglish, QStringLiteral("₫198")},
        {1234567, "VND", kEnglish, QStringLiteral("₫1,234,567")},
        {1234567, "VND", kVietnamese, QStringLiteral("1.234.567\u00a0₫")},
        {1.2, "USD", kEnglish, QStringLiteral("$1.20")},
        {99000.4, "usd", kEnglish, QStringLiteral("$99,000.40")},
        {1500, "JPY", kEnglish, QStringLiteral("¥1,500")},
        {7, "XYZ", kEnglish, QStringLiteral("XYZ7.00")},
        {std::numeric_limits<double>::quiet_NaN(), "USD", kEnglish, QStringLiteral("$0.00")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CurrencyText::format(c.amount, QString::fromLatin1(c.code), c.locale), c.shown)
            << c.code << " " << c.amount;
}

TEST(CurrencyText, FollowsTheDefaultLocaleWhenNoneIsGiven)
{
    QLocale::setDefault(kVietnamese);
    EXPECT_EQ(CurrencyText::format(99000, QStringLiteral("VND")), QStringLiteral("99.000\u00a0₫"));
    QLocale::setDefault(kEnglish);
    EXPECT_EQ(CurrencyText::format(99000, QStringLiteral("VND")), QStringLiteral("₫99,000"));
    QLocale::setDefault(QLocale::system());
}

TEST(CartTotals, RecomputesEveryCurrencyFromTheLinesInFirstSeenOrder)
{
    QLocale::setDefault(kEnglish);
    // Two USD lines of 0.5 and 0.7 make 1.2, kept to the cent.
    const QList<Cart> usd{cartLine(1, 0.5, "USD"), cartLine(2, 0.7, "USD")};
    EXPECT_EQ(CartTotals::text(CartTotals::of(usd)), QStringLiteral("$1.20"));
    EXPECT_EQ(CartTotals::text(CartTotals::of({})), QStringLiteral("0"));
    // Currencies keep the order the holder first saw them in, and join with " + ".
    const QList<Cart> mixed{cartLine(3, 50000, "VND", 2), cartLine(1, 0.5, "USD")};
    EXPECT_EQ(CartTotals::text(CartTotals::of(mixed, {QStringLiteral("USD")})),
              QStringLiteral("$0.50 + ₫100,000"));
    // A currency whose last line left has no entry; a line below zero never makes one negative.
    Cart odd = cartLine(4, 10, "USD");
    odd.discount = 30;
    EXPECT_EQ(CartTotals::of({odd}).value(0).second, 0.0);
    EXPECT_EQ(CartTotals::of({cartLine(3, 10, "VND")}, {QStringLiteral("USD")}).size(), 1);
    QLocale::setDefault(QLocale::system());
}

TEST(OrderRules, QuantityBoundsLinePriceAndStatusColours)
{
    struct Bound
    {
        int min, max, lower;
    };
    const Bound bounds[] = {{0, -1, 1}, {5, 10, 5}, {5, -1, 1}, {5, 3, 3}, {0, 0, 0}, {3, -1, 1}};
    for (const Bound &b : bounds)
        EXPECT_EQ(quantityLowerBound(b.min, b.max), b.lower) << b.min << " " << b.max;

    EXPECT_DOUBLE_EQ(linePrice(100, 10, 10, 2), 198);
    EXPECT_DOUBLE_EQ(linePrice(100000, 10000, 10, 1), 99000);

    struct Colour
    {
        nlohmann::json id;
        QRgb colour;
    };
    const Colour colours[] = {
        {1, 0xFFF0AD4E},   {3, 0xFF138D75},       {5, 0xFFD9534F}, {6, 0xFF284E13},
        {7, 0xFF4CAF50},   {7.0, 0xFF4CAF50},     {2, 0xFF777777}, {4, 0xFF777777},
        {"1", 0xFF777777}, {nullptr, 0xFF777777},
    };
    for (const Colour &c : colours) {
        IdName status;
        status.id = c.id;
        EXPECT_EQ(orderStatusColour(status), c.colour) << c.id.dump();
    }
}

} // namespace
