// The chat edition of the phone-masking rules, including the values outside their ranges.
#include "chatting/phone/chat_phone_mask.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace zara::chatting {
namespace {

struct MaskCase
{
    QString text;
    qint64 a;
    qint64 b;
    QString expected;
};

TEST(ChatPhoneMask, MaskStringKeepsHeadAndTailAndClamps)
{
    const MaskCase cases[] = {
        {u"0123456789"_qs, 3, 3, u"012****789"_qs},
        {u"0123456789"_qs, 3, -3, u"012****789"_qs}, // the suffix counts by its magnitude
        {u"0123456789"_qs, 0, 0, u"**********"_qs},
        {u"0123456789"_qs, 5, 5, u"**********"_qs}, // nothing left to mask
        {u"0123"_qs, 3, 3, u"****"_qs},
        {u"0123456789"_qs, -4, 2, u"********89"_qs},
        {u"0123456789"_qs, 99, 0, u"**********"_qs},
        {u"0123456789"_qs, INT64_MAX, INT64_MIN, u"**********"_qs},
        {u"0123456789"_qs, 0, INT_MIN, u"**********"_qs},
        {QString(), 3, 3, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChatPhoneMask::maskString(c.text, c.a, c.b), c.expected)
            << c.text.toStdString() << " " << c.a << " " << c.b;
}

TEST(ChatPhoneMask, HiddenPhoneAlwaysShowsFourAsterisksAndClamps)
{
    const MaskCase cases[] = {
        {u"0123456789"_qs, 3, -3, u"012****789"_qs},
        {u"0123456789"_qs, 0, 0, u"****"_qs},
        {u"0123456789"_qs, 4, 0, u"0123****"_qs},
        {u"0123456789"_qs, 0, -10, u"****0123456789"_qs},
        {u"0123456789"_qs, 3, 2, u"012****89"_qs},        // a positive suffix by its magnitude
        {u"0123456789"_qs, 20, -3, u"0123456789****"_qs}, // the head takes the whole number
        {u"0123456789"_qs, 6, -8, u"012345****6789"_qs},  // the tail stops at the head
        {u"0123456789"_qs, -1, -20, u"****0123456789"_qs},
        {u"0123456789"_qs, INT64_MIN, INT64_MIN, u"****0123456789"_qs},
        {u"12"_qs, 3, -3, u"12****"_qs},
        {QString(), 3, -3, u"****"_qs},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChatPhoneMask::getHiddenPhone(c.text, c.a, c.b), c.expected)
            << c.text.toStdString() << " " << c.a << " " << c.b;
}

} // namespace
} // namespace zara::chatting
