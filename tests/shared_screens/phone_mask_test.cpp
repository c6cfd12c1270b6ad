// The dashboard edition of the phone-masking rule: numbers of every length, every index clamped.
#include "shared_screens/phone_mask.h"

#include <gtest/gtest.h>
#include <limits>

using namespace zara;

TEST(DashboardPhoneMask, MasksEveryLengthAndNeverFails)
{
    constexpr qint64 big = std::numeric_limits<qint64>::max();
    constexpr qint64 small = std::numeric_limits<qint64>::min();
    struct Case
    {
        const char *number;
        bool enable;
        qint64 prefix;
        qint64 suffix;
        const char *shown;
    };
    const Case cases[] = {
        {"0901234567", true, 3, -3, "090****567"},
        {"0901234567", true, 3, 0, "090****"},
        {"0901234567", false, 3, -3, "0901234567"},
        {"12345", true, 2, -2, "12****45"},  // short numbers are masked too
        {"12", true, 5, -1, "12****"},       // prefix longer than the number
        {"12345", true, 4, -3, "1234****5"}, // head and tail overlap: no character twice
        {"12345", true, -2, -9, "****12345"},
        {"12345", true, 2, 4, "12****"},
        {"", true, 3, -3, "****"},
        {"12345", true, big, small, "12345****"},
        {"12345", true, small, big, "****"},
    };
    for (const Case &c : cases) {
        const HidePhoneNumberOptions rule{c.enable, c.prefix, c.suffix};
        EXPECT_EQ(maskPhoneNumber(QString::fromLatin1(c.number), rule),
                  QString::fromLatin1(c.shown))
            << c.number << " prefix " << c.prefix << " suffix " << c.suffix;
    }
}
