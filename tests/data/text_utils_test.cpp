// Text, number and validation helpers shared by screens and state machines.
#include "data/utils/constants.h"
#include "data/utils/int_extension.h"
#include "data/utils/string_extension.h"
#include "data/utils/validators.h"

#include <gtest/gtest.h>

namespace zara {
namespace {

// Runs tables of inputs and expected results through the string, number and validator helpers and
// checks the fixed list of time filters. The rows are independent, and a failing text row prints
// its input, so a case can be added without touching the others. Text with non-ASCII letters is
// written as UTF-16 literals, which keeps the comparison free of any narrow encoding.
struct TextCase
{
    QString input;
    QString expected;
};

TEST(StringExtension, RemoveDiacritics)
{
    // The result can be longer than the input, as with Æ to AE, yet ß gives a single s. Characters
    // with no plain form, such as € or an emoji, stay. The code 0x8C is expected to read as OE,
    // while 0x7F is left alone.
    const TextCase cases[] = {
        {u"Nguyễn Văn Đức"_qs, u"Nguyen Van Duc"_qs},
        {u"Æsop"_qs, u"AEsop"_qs},
        {u"plain ASCII ~!@#"_qs, u"plain ASCII ~!@#"_qs},
        {u"€ 中 😀"_qs, u"€ 中 😀"_qs},
        {u"đĐ ầặữợỹ"_qs, u"dD aauoy"_qs},
        {u"ø ł ß ı ǅ"_qs, u"o l s i Dz"_qs},
        {u"ſ ẛ"_qs, u"s s"_qs}, // the long s is an s
        {u"ⓐＡ ǆ Ꜳ"_qs, u"aA dz AA"_qs},
        {QString(QChar(0x8C)) + u"uvre œ"_qs, u"OEuvre oe"_qs},
        {QString(QChar(0x7F)), QString(QChar(0x7F))},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StringExtension::removeDiacritics(c.input), c.expected) << c.input.toStdString();
}

TEST(StringExtension, Collapse)
{
    // The limit is 14 characters: 14 letters stay whole, and a 15th is replaced by three dots,
    // giving 17 in all. Accented letters count as one each, so "Nguyễn Văn Đức" is exactly 14.
    const TextCase cases[] = {
        {u"abcdefghijklmn"_qs, u"abcdefghijklmn"_qs},
        {u"abcdefghijklmno"_qs, u"abcdefghijklmn..."_qs},
        {u"Nguyễn Văn Đức Anh"_qs, u"Nguyễn Văn Đức..."_qs},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StringExtension::collapse(c.input), c.expected) << c.input.toStdString();
}

struct FlagCase
{
    QString input;
    bool expected;
};

TEST(StringExtension, IsNotContainSpecialChar)
{
    // Empty text passes. The row with a line end at the close matters because a pattern ending in
    // $ may match just before it.
    const FlagCase cases[] = {
        {QString(), true},  {u"user.name-1"_qs, true}, {u"A_b9"_qs, true}, {u"user name"_qs, false},
        {u"a@b"_qs, false}, {u"đức"_qs, false},        {u"a\n"_qs, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StringExtension::isNotContainSpecialChar(c.input), c.expected)
            << c.input.toStdString();
}

TEST(StringExtension, IsHtml)
{
    // A "<" counts only when what follows can begin markup, so "x < 3" and a closing "</" at the
    // end do not. An entity counts when its name is known or its number has digits. The literal
    // with \0 keeps its full length of three characters, so the text after the zero is tested too.
    const FlagCase cases[] = {
        {u"plain text, no markup"_qs, false},
        {QString(), false},
        {u"a<br>b"_qs, true},
        {u"<p>x</p>"_qs, true},
        {u"x < 3 and a <3"_qs, false},
        {u"<!-- note -->"_qs, true},
        {u"a </> b"_qs, true},
        {u"ends with </"_qs, false},
        {u"Tom & Jerry"_qs, false},
        {u"Tom &amp; Jerry"_qs, true},
        {u"&amp"_qs, true}, // an older name needs no ";"
        {u"&copy 2024"_qs, true},
        {u"&notit;"_qs, true},     // "&not" then "it;"
        {u"&foo; &bar"_qs, false}, // unknown names stay as written
        {u"&#39; &#x27;"_qs, true},
        {u"&# and &#x;"_qs, false},
        {u" leading blank"_qs, false}, // white space alone is not markup
        {u" hello"_qs, false},
        {u"a\r\nb"_qs, false}, // nor are line ends
        {u"a\0b"_qs, false},
        {u"x < y"_qs, false},
        {u"<b>x</b>"_qs, true},
        {u"a &amp; b"_qs, true},
        {u"trailing blank "_qs, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StringExtension::isHtml(c.input), c.expected) << c.input.toStdString();
}

TEST(StringExtension, IsUrl)
{
    // A dot between two ASCII word characters is enough, anywhere in the text, so a file name or
    // 1.5 counts as well. "a. b" fails because a space follows the dot.
    const FlagCase cases[] = {
        {u"file.txt"_qs, true},
        {u"1.5"_qs, true},
        {u"word"_qs, false},
        {QString(), false},
        {u"see https://crm.example.vn/a?b=1 now"_qs, true},
        {u"a. b"_qs, false},
        {u"đ.đ"_qs, false}, // \w is ASCII only
        {u"my-site.co"_qs, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StringExtension::isUrl(c.input), c.expected) << c.input.toStdString();
}

TEST(IntExtension, EnOrder)
{
    // 11, 12 and 13 take "th", while 21, 22 and 23 follow their last digit.
    const std::pair<int, const char *> cases[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},     {4, "4th"},   {11, "11th"},
        {12, "12th"}, {13, "13th"}, {21, "21st"},   {22, "22nd"}, {23, "23rd"},
        {31, "31st"}, {0, "0th"},   {111, "111st"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(IntExtension::enOrder(value), QString::fromUtf8(expected));
}

TEST(IntExtension, GetHM)
{
    // 90 minutes split into 90 / 60 = 1 hour and a remainder of 30. English uses the singular for
    // exactly 1, so 0 is plural; the Vietnamese words do not change. Zero parts are still written.
    const struct
    {
        int minutes;
        LanguageType language;
        QString expected;
    } cases[] = {
        {90, LanguageType::en, u"1 hour 30 minutes"_qs},
        {121, LanguageType::en, u"2 hours 1 minute"_qs},
        {0, LanguageType::en, u"0 hours 0 minutes"_qs},
        {90, LanguageType::vi, u"1 giờ 30 phút"_qs},
        {61, LanguageType::vi, u"1 giờ 1 phút"_qs},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IntExtension::getHM(c.minutes, c.language), c.expected) << c.minutes;
}

TEST(Validators, UrlAndEmptyText)
{
    const auto required = std::optional<QString>(u"Vui lòng nhập"_qs);
    const auto badUrl = std::optional<QString>(u"Url không hợp lệ"_qs);
    // No value as input means no text was given; no value as a result means the text was accepted.
    const struct
    {
        std::optional<QString> input;
        std::optional<QString> url;
        std::optional<QString> empty;
    } cases[] = {
        {std::nullopt, required, required},
        {QString(), required, required},
        {u"  \t "_qs, required, required},
        {u"word"_qs, badUrl, std::nullopt},
        {u"  crm.example.vn  "_qs, std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        // Both validators see the same input. "word" tells them apart: it is not empty, but it is
        // no URL either. Blanks around a good address do no harm, while blanks alone count as
        // missing.
        EXPECT_EQ(Validators::urlValidator(c.input), c.url)
            << c.input.value_or("<none>").toStdString();
        EXPECT_EQ(Validators::emptyTextValidator(c.input), c.empty)
            << c.input.value_or("<none>").toStdString();
    }
}

TEST(Constants, TimeFilterOffersSevenPeriods)
{
    const auto &list = Constants::timeFilter();
    std::vector<std::string> ids;
    // The id is a JSON value, so get<std::string>() also throws if one is not text.
    for (const auto &item : list)
        ids.push_back(item.id.get<std::string>());
    const std::vector<std::string> expected{"TODAY",      "YESTERDAY",  "THIS_MONTH", "2_DAYS_AGO",
                                            "3_DAYS_AGO", "7_DAYS_AGO", "30_DAYS_AGO"};
    // Compares the order as well as the content, so moving a period fails the test.
    EXPECT_EQ(ids, expected);
    // The first item is compared as a whole, the last by two of its names.
    EXPECT_EQ(list.first(), (IdName{"TODAY", u"Hôm nay"_qs, u"Today"_qs, u"Hôm nay"_qs}));
    EXPECT_EQ(list.last().nameEn, u"30 days ago"_qs);
    EXPECT_EQ(list.last().name, u"30 ngày vừa qua"_qs);
}

} // namespace
} // namespace zara
