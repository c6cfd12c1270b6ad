// The calling screens' phone masking and the status line of the in-call screens: the masking
// rule with every option in and out of range, and the timer's texts in both languages.
#include "auth/models/hide_phone_number_options.h"
#include "calling/localization/calling_texts.h"
#include "calling/phone/my_timer_text.h"
#include "calling/phone/phone_masking.h"

#include <gtest/gtest.h>
#include <limits>

using namespace zara;
using namespace zara::calling;

// The prefix counts characters from the start, a negative suffix counts them from the end, and
// "****" is put between the two parts. Texts of up to eight characters are returned whole, so
// "09123456" stays while the nine characters of "091234567" are masked.
TEST(PhoneMasking, KeepsThePrefixAndTheTailAroundFourStars)
{
    struct Case
    {
        const char *number;
        qint64 prefix;
        // Negative for a tail: -3 keeps the last three characters. Zero or a positive value keeps
        // none, so a suffix of 7 gives "09****".
        qint64 suffix;
        const char *expected;
    };
    // The ends of the range catch arithmetic done before clamping: the smallest qint64 has no
    // positive counterpart, so negating it would overflow.
    constexpr qint64 big = std::numeric_limits<qint64>::max();
    constexpr qint64 small = std::numeric_limits<qint64>::min();
    // With 6 and -6 on nine characters the parts are cut independently: "091234" from the front
    // and "234567" from the back, so "234" shows twice. In "+84 912 345" the plus sign and the
    // spaces count as characters too. Values past the length keep the whole number on that side.
    const Case cases[] = {
        {"0912345678", 3, -3, "091****678"},
        {"091234567", 3, -3, "091****567"},
        {"09123456", 3, -3, "09123456"}, // eight characters stay whole
        {"0912345678", 0, 0, "****"},
        {"091234567", 6, -6, "091234****234567"}, // overlapping parts are both kept
        {"+84 912 345", 3, -2, "+84****45"},      // counted character by character
        // Out of range: clamped, never failing.
        {"0912345678", -5, -3, "****678"},
        {"0912345678", 40, 0, "0912345678****"},
        {"0912345678", 2, 7, "09****"},
        {"0912345678", 2, -40, "09****0912345678"},
        {"0912345678", big, small, "0912345678****0912345678"},
        {"0912345678", small, big, "****"},
        {"", 3, -3, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PhoneMasking::getHiddenPhone(QString::fromUtf8(c.number), c.prefix, c.suffix),
                  QString::fromUtf8(c.expected))
            << c.number << " " << c.prefix << " " << c.suffix;
    }
}

TEST(PhoneMasking, ShowsTheNumberUnchangedWhileMaskingIsOff)
{
    // Default options mask, and with no prefix and no tail: ten digits become four bare stars.
    // Masking is therefore on unless it is switched off.
    EXPECT_EQ(PhoneMasking::show(QStringLiteral("0912345678"), HidePhoneNumberOptions{}),
              QStringLiteral("****"));
    EXPECT_EQ(PhoneMasking::show(QStringLiteral("0912345678"), {true, 3, -3}),
              QStringLiteral("091****678"));
    // With the first field false the prefix and suffix are not applied at all.
    EXPECT_EQ(PhoneMasking::show(QStringLiteral("0912345678"), {false, 3, -3}),
              QStringLiteral("0912345678"));
    // The eight-character limit holds here too, so a short number shows even under the default
    // options.
    EXPECT_EQ(PhoneMasking::show(QStringLiteral("09123456"), HidePhoneNumberOptions{}),
              QStringLiteral("09123456"));
}

TEST(MyTimerText, CallTimeIsMinutesAndSecondsWithoutAnHourField)
{
    // Milliseconds are cut down to whole seconds, not rounded: 59999 is still "00:59". 3725000 ms
    // is 3725 s, and 62 * 60 + 5 gives "62:05"; minutes run on past 59 and may take three digits.
    // A negative time shows as zero.
    const std::pair<qint64, const char *> cases[] = {
        {0, "00:00"},       {59999, "00:59"},    {60000, "01:00"},
        {3725000, "62:05"}, {6000000, "100:00"}, {-5, "00:00"},
    };
    for (const auto &[ms, expected] : cases)
        EXPECT_EQ(MyTimerText::elapsed(ms), QString::fromUtf8(expected)) << ms;
}

TEST(MyTimerText, TextsByPhaseFollowTheLanguage)
{
    struct Case
    {
        MyTimerType type;
        // Chooses between two texts for the same phase: connecting reads "Incoming call..."
        // instead of "Calling", and failed reads "Rejected" instead of "Ended".
        bool incoming;
        // In the accepted phase the timer needs a call: without one the text is empty even though
        // an elapsed time is given.
        bool hasCall;
        // Not set while the call time is unknown; an accepted call then shows "Connecting..."
        // rather than "00:00". The ending phase ignores the time.
        std::optional<qint64> elapsed;
        // No value and an empty text are treated alike: the number and the space before it are
        // left out. An incoming call does not show the number even when it is set.
        std::optional<QString> target;
        const char *vi;
        const char *en;
    };
    const QString tenDigits = QStringLiteral("0912345678");
    // Targets go through the phone masking with 3 and -3: ten digits become "091****678", while
    // "101" and "09123456" fall under the eight-character limit and stay whole.
    const Case cases[] = {
        {MyTimerType::connecting,
         false,
         false,
         {},
         tenDigits,
         "Đang gọi 091****678...",
         "Calling 091****678..."},
        {MyTimerType::progress,
         false,
         false,
         {},
         QStringLiteral("101"),
         "Đang gọi 101...",
         "Calling 101..."},
        {MyTimerType::connecting,
         false,
         false,
         {},
         QStringLiteral("09123456"),
         "Đang gọi 09123456...",
         "Calling 09123456..."},
        {MyTimerType::connecting, false, false, {}, std::nullopt, "Đang gọi...", "Calling..."},
        {MyTimerType::progress, false, false, {}, QString(), "Đang gọi...", "Calling..."},
        {MyTimerType::connecting,
         true,
         false,
         {},
         tenDigits,
         "Đang gọi đến...",
         "Incoming call..."},
        {MyTimerType::accepted, false, true, 3725000, {}, "62:05", "62:05"},
        {MyTimerType::accepted, false, true, std::nullopt, {}, "Đang kết nối...", "Connecting..."},
        {MyTimerType::accepted, false, false, 1000, {}, "", ""},
        {MyTimerType::ending, true, true, 1000, {}, "Đang kết thúc...", "Ending..."},
        {MyTimerType::end, false, false, {}, {}, "Kết thúc cuộc gọi", "End call"},
        {MyTimerType::failed, true, false, {}, {}, "Đã từ chối", "Rejected"},
        {MyTimerType::failed, false, false, {}, {}, "Đã kết thúc", "Ended"},
    };
    // The timer masks whatever `enable` says.
    const HidePhoneNumberOptions masking{false, 3, -3};
    for (const Case &c : cases) {
        // One input is used for both languages, so the choice of phase cannot depend on the texts.
        // The running time itself is the same in each.
        const MyTimerText::Input input{c.type, c.incoming, c.hasCall, c.elapsed, c.target};
        EXPECT_EQ(MyTimerText::text(input, masking, CallingTexts::vietnamese()),
                  QString::fromUtf8(c.vi))
            << c.en;
        EXPECT_EQ(MyTimerText::text(input, masking, CallingTexts::english()),
                  QString::fromUtf8(c.en))
            << c.en;
    }
}
