// The phone-number rules of the call screens, line breaks around a number included.
#include "calling/phone/call_phone_rules.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;

TEST(CallPhoneRules, wholeTextMustMatch)
{
    struct Case
    {
        const char *text;
        bool valid;  // isValidPhoneNumber
        bool mobile; // isValidVietnamPhoneNumber
    };
    // The two flags differ only for the landline, which is a valid number but not a mobile one.
    // The rows with a line break matter because a regular expression ending in $ can match just
    // before a final newline, so a search that is not anchored to the very end would accept
    // "0912345678\n".
    const Case cases[] = {
        {"0912345678", true, true},      {"+84912345678", true, true},
        {"0212345678", true, false}, // a landline
        {"091234567", false, false},     {"09123456789", false, false},
        {"0912345678\n", false, false},  {"\n0912345678", false, false},
        {"0912345678\nx", false, false}, {"84912345678", false, false},
        {"0912 345678", false, false},   {"", false, false},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(CallPhoneRules::isValidPhoneNumber(text), c.valid) << c.text;
        EXPECT_EQ(CallPhoneRules::isValidVietnamPhoneNumber(text), c.mobile) << c.text;
    }
    // The leading zero or plus is lost in the integer, but the country code stays, so the two
    // spellings of one phone give different lookup numbers. The second, 84912345678, does not fit
    // in 32 bits.
    EXPECT_EQ(CallPhoneRules::lookupNumber(QStringLiteral("0912345678")), 912345678);
    EXPECT_EQ(CallPhoneRules::lookupNumber(QStringLiteral("+84912345678")), 84912345678);
}

TEST(CallPhoneRules, lettersCountOnlyInLongTextsAndTargetsKeepDialableCharacters)
{
    EXPECT_TRUE(CallPhoneRules::containsLetters(QStringLiteral("Nguyen Lan")));
    // Seven characters with letters do not count, while the ten of "Nguyen Lan" do. The exact
    // limit between them is not pinned here.
    EXPECT_FALSE(CallPhoneRules::containsLetters(QStringLiteral("Lan Anh")));
    EXPECT_FALSE(CallPhoneRules::containsLetters(QStringLiteral("0912345678")));
    EXPECT_EQ(CallPhoneRules::dialable(QStringLiteral(" 20-02 ")), QStringLiteral("2002"));
    EXPECT_EQ(CallPhoneRules::dialable(QStringLiteral("+84 9*#1")), QStringLiteral("+849*#1"));
    EXPECT_EQ(CallPhoneRules::dialable(QStringLiteral("a@evil>;x")), QString());
}

TEST(CallPhoneRules, transferTargetsWithForeignCharactersAreRefusedWhole)
{
    // Spaces, tabs, brackets, dots and hyphens are dropped, but one other character empties the
    // whole result instead of being cut out. Line breaks are not treated as spacing, so "2002\r\n"
    // gives nothing. A plus may stand only before the first digit, and only once; a bracket ahead
    // of it does no harm.
    const std::pair<const char *, const char *> cases[] = {
        {"(028) 3.822-1234", "02838221234"},
        {"[+84] 912 345 678", "+84912345678"},
        {"2002\t*9#", "2002*9#"},
        {"2002>\r\nX-Evil: 1", ""},
        {"2002\r\n", ""},
        {"2002;transport=tcp", ""},
        {"2002@evil.example", ""},
        {"12a34", ""},
        {"0912+345678", ""},
        {"++84912345678", ""},
    };
    for (const auto &[target, expected] : cases)
        EXPECT_EQ(CallPhoneRules::dialable(QString::fromUtf8(target)), QString::fromUtf8(expected))
            << target;
}
