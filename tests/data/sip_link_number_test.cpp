// The one reader of dialable numbers: what it keeps, drops and refuses, for typed numbers and
// for "sip:" links.
#include "data/utils/sip_link_number.h"

#include <gtest/gtest.h>

using namespace zara;

// Feeds raw texts to dialable() and whole links to read(), and expects either the cleaned number
// or no value. Separators are dropped, but one character of another kind refuses the whole text.
TEST(SipLinkNumber, DialableKeepsDigitsAndSignsAndRefusesTheRest)
{
    struct Case
    {
        const char *text;
        std::optional<QString> number;
    };
    // The long row has 33 characters, all digits, so only its length can refuse it.
    const Case cases[] = {
        {"0912345678", QStringLiteral("0912345678")},
        {" (091) 234-56.78 ", QStringLiteral("0912345678")},
        {"+84 *101#", QStringLiteral("+84*101#")},
        {"09@evil.example", std::nullopt},
        {"sip:0912", std::nullopt},
        {"0912;transport=tcp", std::nullopt},
        {"091\r\n2", std::nullopt},
        {"٠٩١٢", std::nullopt}, // digits of another script
        {"", std::nullopt},
        {" - ", std::nullopt},
        {"+", std::nullopt}, // signs without a digit
        {"*", std::nullopt},
        {"#", std::nullopt},
        {"+*#", std::nullopt},
        {"*1", QStringLiteral("*1")},
        {"123456789012345678901234567890123", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SipLinkNumber::dialable(QString::fromUtf8(c.text)), c.number) << c.text;
    // The escape is decoded before the number is cleaned: %20 becomes a space and is dropped,
    // leaving 091234.
    EXPECT_EQ(SipLinkNumber::read(QStringLiteral("sip://091%20234")), QStringLiteral("091234"));
    EXPECT_EQ(SipLinkNumber::read(QStringLiteral("sip:09@evil.example")), std::nullopt);
    // %2B and %23 decode to + and #, so these links also hold signs without a digit.
    for (const char *link : {"sip:+", "sip:*", "sip:#", "sip:%2B", "sip://%23"})
        EXPECT_EQ(SipLinkNumber::read(QString::fromLatin1(link)), std::nullopt) << link;
}
