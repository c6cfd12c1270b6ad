/*
 * Checks the relative date texts in Vietnamese and English, the calendar helpers and the duration
 * texts, mostly against tables of hand-written results. The relative texts depend on the current
 * moment, which they take from the global wall clock, so a FixedWallClock is installed for each
 * row and removed before the next. A row names its function by an Op, and run() makes the call,
 * once for each language. The calendar and duration tests install no clock, because their results
 * follow from their arguments.
 */
#include "ui/dates/date.h"
#include "ui/dates/date_time_extension.h"
#include "ui/dates/wall_clock.h"
#include "ui/l10n/ui_kit_text_table_en.h"
#include "ui/l10n/ui_kit_text_table_vi.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

using namespace zara;

namespace {

// A wall clock standing still at one moment, installed for its lifetime.
class FixedWallClock final : public WallClock
{
public:
    // The object registers its own address, so it has to stay in place for as long as texts are
    // made. m_now is already set when the body runs, so a reader never finds a clock without a
    // time.
    explicit FixedWallClock(QDateTime now)
        : m_now(std::move(now))
    {
        WallClock::setGlobal(this);
    }
    // Leaves no global clock instead of bringing back an earlier one. Two of these must therefore
    // not overlap: the end of the inner one would also uninstall the outer.
    ~FixedWallClock() override { WallClock::setGlobal(nullptr); }
    QDateTime now() const override { return m_now; }

private:
    QDateTime m_now;
};

// Builds the moment in the machine's local time, which is what QDateTime takes when no zone is
// given. An impossible date or time gives an invalid QDateTime and no error.
QDateTime at(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// The failure trace prints these as numbers, from 0 for shortTime to 4 for chatDay, so a new entry
// in the middle shifts the ones after it.
enum class Op { shortTime, shortWithTime, shortWithTime2, longTime, chatDay };

QString run(Op op, const QDateTime &d, const ui::UiKitTextTable &table)
{
    switch (op) {
    case Op::shortTime:
        return DateTimeExtension::shortHintTime(d, table);
    case Op::shortWithTime:
        return DateTimeExtension::shortHintDateWithTime(d, table);
    case Op::shortWithTime2:
        return DateTimeExtension::shortHintDateWithTime2(d, table);
    case Op::longTime:
        return DateTimeExtension::longHintTime(d, table);
    case Op::chatDay:
        // Takes no text table, so the language has no effect: the chat rows expect the Vietnamese
        // words in both columns.
        return DateTimeExtension::customChatDateFormat(d);
    }
    return {};
}

// One moment seen from one "now", with the text wanted in each language. The texts are UTF-8 bytes
// and need QString::fromUtf8 before they are compared.
struct TextCase
{
    const char *what;
    QDateTime now;
    QDateTime d;
    Op op;
    const char *vi;
    const char *en;
};

} // namespace

TEST(DateTexts, RelativeTextsInBothLanguages)
{
    const QDateTime noon = at(2026, 12, 16, 10, 30); // a Wednesday
    // Only 90 seconds after 23:59 of the day before. That is past the "just now" limit and far
    // less than a day, so the rows using it show that the calendar date decides "yesterday", not
    // 24 elapsed hours.
    const QDateTime midnight = at(2026, 12, 16, 0, 0, 30);
    // "Just now" ends between 59 and 60 seconds. A later moment counts as just now in the short
    // forms, while the long form writes its date, or "Tomorrow" for the next day. English puts the
    // month first for future dates ("December 22nd, 2026") and the day first for past ones ("1st
    // March, 2026"). The short forms add the year only when it differs from the current one, but
    // yesterday wins over that: 31 December seen on 1 January is "Yesterday". The chat form drops
    // the year even for a date in 2025.
    const TextCase cases[] = {
        {"59 s ago", noon, noon.addSecs(-59), Op::shortTime, "Vừa xong", "Just now"},
        {"60 s ago", noon, noon.addSecs(-60), Op::shortTime, "10:29", "10:29"},
        {"later today", noon, at(2026, 12, 16, 18, 0), Op::shortTime, "Vừa xong", "Just now"},
        {"later today", noon, at(2026, 12, 16, 18, 0), Op::shortWithTime, "Vừa xong", "Just now"},
        {"later today", noon, at(2026, 12, 16, 18, 0), Op::shortWithTime2, "Vừa xong", "Just now"},
        {"later today", noon, at(2026, 12, 16, 18, 0), Op::longTime, "Ngày 16 tháng 12, 2026",
         "December 16th, 2026"},
        {"tomorrow", noon, at(2026, 12, 17, 9, 0), Op::longTime, "Ngày mai", "Tomorrow"},
        {"next week", noon, at(2026, 12, 22, 9, 0), Op::longTime, "Ngày 22 tháng 12, 2026",
         "December 22nd, 2026"},
        {"60 s ago", noon, noon.addSecs(-60), Op::longTime, "Hôm nay", "Today"},
        {"60 s ago", noon, noon.addSecs(-60), Op::shortWithTime, "10:29", "10:29"},
        {"60 s ago", noon, noon.addSecs(-60), Op::shortWithTime2, "10:29", "10:29"},
        {"59 s ago", noon, noon.addSecs(-59), Op::longTime, "Vừa xong", "Just now"},
        {"across midnight", midnight, at(2026, 12, 15, 23, 59), Op::shortTime, "Hôm qua",
         "Yesterday"},
        {"across midnight", midnight, at(2026, 12, 15, 23, 59), Op::shortWithTime, "23:59 hôm qua",
         "23:59 yesterday"},
        {"across midnight", midnight, at(2026, 12, 15, 23, 59), Op::longTime, "Hôm qua",
         "Yesterday"},
        {"two days ago", noon, at(2026, 12, 14, 8, 5), Op::shortTime, "14/12", "14/12"},
        {"two days ago", noon, at(2026, 12, 14, 8, 5), Op::shortWithTime, "08:05 14/12",
         "08:05 14/12"},
        {"this year", noon, at(2026, 3, 1, 8, 5), Op::longTime, "Ngày 01 tháng 3, 2026",
         "1st March, 2026"},
        {"last year", noon, at(2025, 12, 31, 23, 0), Op::shortTime, "31/12/2025", "31/12/2025"},
        {"last year", noon, at(2025, 12, 31, 23, 0), Op::shortWithTime, "23:00 31/12/2025",
         "23:00 31/12/2025"},
        {"last year", noon, at(2025, 11, 2, 7, 0), Op::longTime, "Ngày 02 tháng 11, 2025",
         "2nd November, 2025"},
        {"year boundary", at(2027, 1, 1, 0, 0, 20), at(2026, 12, 31, 23, 58), Op::shortTime,
         "Hôm qua", "Yesterday"},
        {"year boundary", at(2027, 1, 1, 0, 5), at(2026, 12, 30, 23, 58), Op::shortTime,
         "30/12/2026", "30/12/2026"},
        {"chat today", noon, at(2026, 12, 16, 1, 0), Op::chatDay, "Hôm nay", "Hôm nay"},
        {"chat yesterday", noon, at(2026, 12, 15, 23, 0), Op::chatDay, "Hôm qua", "Hôm qua"},
        {"chat older", noon, at(2025, 12, 13, 23, 0), Op::chatDay, "13/12", "13/12"},
        {"ordinal 13th", noon, at(2026, 11, 13, 7, 0), Op::longTime, "Ngày 13 tháng 11, 2026",
         "13th November, 2026"},
        {"ordinal 23rd", noon, at(2026, 11, 23, 7, 0), Op::longTime, "Ngày 23 tháng 11, 2026",
         "23rd November, 2026"},
    };
    const ui::UiKitTextTableVi vi;
    const ui::UiKitTextTableEn en;
    for (const TextCase &c : cases) {
        FixedWallClock clock(c.now);
        // Several rows share the same description, so the op number is needed to tell which one
        // failed.
        SCOPED_TRACE(std::string(c.what) + " op " + std::to_string(int(c.op)));
        EXPECT_EQ(run(c.op, c.d, vi), QString::fromUtf8(c.vi));
        EXPECT_EQ(run(c.op, c.d, en), QString::fromUtf8(c.en));
    }
}

TEST(DateTexts, CalendarArithmetic)
{
    struct Round
    {
        QDateTime in;
        QDateTime out;
    };
    // The minute alone decides: 0 to 14 goes back to the hour, 15 to 44 to the half hour, 45 and
    // up to the next hour. Seconds are dropped, so 10:14:59 still gives 10:00. The last row
    // carries over the day, month and year at once.
    const Round rounds[] = {
        {at(2026, 12, 16, 10, 14, 59), at(2026, 12, 16, 10, 0)},
        {at(2026, 12, 16, 10, 15), at(2026, 12, 16, 10, 30)},
        {at(2026, 12, 16, 10, 44, 59), at(2026, 12, 16, 10, 30)},
        {at(2026, 12, 16, 10, 45), at(2026, 12, 16, 11, 0)},
        {at(2026, 12, 31, 23, 50), at(2027, 1, 1, 0, 0)},
    };
    for (const Round &r : rounds)
        EXPECT_EQ(DateTimeExtension::round30(r.in), r.out) << r.in.toString().toStdString();

    // 2026-12-14 is a Monday; 2026-12-20 a Sunday.
    EXPECT_EQ(DateTimeExtension::firstDayOfWeek(at(2026, 12, 14, 9, 15)), at(2026, 12, 13, 9, 15));
    // A Sunday goes back a full week and not to itself. All three results equal the date less its
    // Qt weekday number: Monday 14 - 1, Wednesday 16 - 3 and Sunday 20 - 7 are all the 13th. The
    // time of day is kept.
    EXPECT_EQ(DateTimeExtension::firstDayOfWeek(at(2026, 12, 20, 9, 15)), at(2026, 12, 13, 9, 15));
    EXPECT_EQ(DateTimeExtension::firstDayOfWeek(at(2026, 12, 16, 9, 15)), at(2026, 12, 13, 9, 15));

    EXPECT_EQ(DateTimeExtension::getDateOnly(at(2026, 12, 16, 9, 15, 3)), at(2026, 12, 16, 0, 0));
    // The end of a day is its last whole second, so a moment half a second later on the same day
    // lies after it.
    EXPECT_EQ(DateTimeExtension::getEndOfDate(at(2026, 12, 16, 9, 15)),
              at(2026, 12, 16, 23, 59, 59));
    EXPECT_EQ(DateTimeExtension::previous(at(2026, 1, 1, 0, 10)), at(2025, 12, 31, 0, 10));
    EXPECT_EQ(DateTimeExtension::next(at(2026, 12, 31, 23, 10)), at(2027, 1, 1, 23, 10));
    EXPECT_TRUE(DateTimeExtension::isSameDate(at(2026, 5, 1, 0, 0), at(2026, 5, 1, 23, 59)));
    EXPECT_FALSE(DateTimeExtension::isSameDate(at(2026, 5, 1, 0, 0), at(2025, 5, 1, 0, 0)));

    const QDateTime base = at(2026, 12, 16, 10, 0);
    // Each field holds the whole span in its own unit, not what is left over from the larger one:
    // 91 minutes are 1 hour, and also 91 minutes, and also 5460 seconds.
    EXPECT_EQ(DateTimeExtension::differenceTime(base.addSecs(91 * 60), base),
              (TimeDifference{0, 1, 91, 91 * 60}));
    EXPECT_EQ(DateTimeExtension::differenceTime(base.addSecs(86400 + 2 * 3600 + 3 * 60), base),
              (TimeDifference{1, 26, 1563, 93780}));
    // Earlier moment first: whole units cut toward zero, remainders kept positive.
    EXPECT_EQ(DateTimeExtension::differenceTime(base, base.addSecs(90)),
              (TimeDifference{0, 0, 59, 59 * 60 + 30}));
}

TEST(DateTexts, DurationTexts)
{
    struct Case
    {
        qint64 seconds;
        const char *vi;
        const char *en;
    };
    // A larger unit appears once it is reached, and the smaller ones then stay even at zero: 3600
    // gives "01 hour 00 minutes 00 seconds". English uses the singular for exactly 1, so zero
    // takes the plural; 3725 is 3600 + 2 * 60 + 5.
    const Case cases[] = {
        {0, "00 giây", "00 seconds"},
        {1, "01 giây", "01 second"},
        {5, "05 giây", "05 seconds"},
        {59, "59 giây", "59 seconds"},
        {60, "01 phút 00 giây", "01 minute 00 seconds"},
        {61, "01 phút 01 giây", "01 minute 01 second"},
        {3599, "59 phút 59 giây", "59 minutes 59 seconds"},
        {3600, "01 giờ 00 phút 00 giây", "01 hour 00 minutes 00 seconds"},
        {3725, "01 giờ 02 phút 05 giây", "01 hour 02 minutes 05 seconds"},
        {2 * 3600 + 60 + 1, "02 giờ 01 phút 01 giây", "02 hours 01 minute 01 second"},
    };
    const ui::UiKitTextTableVi vi;
    const ui::UiKitTextTableEn en;
    for (const Case &c : cases) {
        EXPECT_EQ(Date::getTimeFromSeconds(c.seconds, vi), QString::fromUtf8(c.vi)) << c.seconds;
        EXPECT_EQ(Date::getTimeFromSeconds(c.seconds, en), QString::fromUtf8(c.en)) << c.seconds;
    }
}
