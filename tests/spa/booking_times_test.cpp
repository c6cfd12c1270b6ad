// The booking form's time options and the slot list's phone masking: plain functions, checked
// against tables of stores' closing times, starts and rules.
#include "spa/spa_log.h"
#include "spa/times/booking_times.h"
#include "spa/times/slot_phone_mask.h"

#include <QLoggingCategory>
#include <QStringList>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::spa;

namespace {

// Collects the spa debug lines written while it lives.
class SpaDebugLines
{
public:
    SpaDebugLines()
    {
        // A Qt message handler is a plain function without user data, so the list is reached
        // through a static pointer. It is set before the handler is installed because messages can
        // arrive from then on. Only one instance may live at a time, as a second would redirect
        // the pointer.
        s_lines = &m_lines;
        m_wasEnabled = spaLog().isDebugEnabled();
        // Disabled debug lines never reach a handler, so the category is switched on; the cast is
        // needed because spaLog() gives a const reference and setEnabled is not const.
        const_cast<QLoggingCategory &>(spaLog()).setEnabled(QtDebugMsg, true);
        m_previous = qInstallMessageHandler(&SpaDebugLines::collect);
    }
    ~SpaDebugLines()
    {
        // The handler goes back first, so that collect is no longer installed when the pointer is
        // cleared.
        qInstallMessageHandler(m_previous);
        const_cast<QLoggingCategory &>(spaLog()).setEnabled(QtDebugMsg, m_wasEnabled);
        s_lines = nullptr;
    }
    const QStringList &lines() const { return m_lines; }

private:
    // Called for Qt messages of every category while installed. Lines of other categories are
    // dropped and not passed on to the previous handler; categories are compared by their text,
    // not by pointer.
    static void collect(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        if (s_lines && QByteArray(context.category) == spaLog().categoryName())
            s_lines->append(message);
    }

    static inline QStringList *s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
    bool m_wasEnabled = false;
};

QStringList texts(const QList<TimeOfDay> &times)
{
    QStringList out;
    for (const TimeOfDay &time : times)
        out << formatTime(time);
    return out;
}

} // namespace

// The last start is 45 minutes before the close. With a close of 22:00 that is 21:15; from 10:00
// it is 675 minutes away, which makes 45 steps of 15 and so 46 options.
TEST(BookingTimesTest, StartOptionsRunInQuarterHoursUpToFortyFiveMinutesBeforeTheClose)
{
    struct Case
    {
        const char *start;
        const char *close;
        qsizetype count;
        const char *first;
        const char *last;
    };
    // Starts of 21:30 and 22:00 lie past the last start of 21:15 and collapse to that one option.
    // From 10:10 with a close of 12:00 the limit is 11:15: the fifth option is 11:10, and 11:25
    // would pass it.
    const Case cases[] = {
        {"10:00", "22", 46, "10:00", "21:15"}, {"21:30", "22", 1, "21:15", "21:15"},
        {"22:00", "22", 1, "21:15", "21:15"},  {"09:00", "22:30", 52, "09:00", "21:45"},
        {"10:10", "12", 5, "10:10", "11:10"}, // the steps keep the start's minute
        {"9", "10", 2, "09:00", "09:15"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.start) + " close " + c.close);
        const QStringList options =
            texts(getTimeOptionsFromString(QString::fromUtf8(c.start), QString::fromUtf8(c.close)));
        // Must stop here on a mismatch, since first() and last() need a list that is not empty.
        ASSERT_EQ(options.size(), c.count);
        EXPECT_EQ(options.first(), QString::fromUtf8(c.first));
        EXPECT_EQ(options.last(), QString::fromUtf8(c.last));
    }
}

TEST(BookingTimesTest, StartOptionsThatCannotBeBuiltAreEmptyWithTheirDebugLine)
{
    struct Case
    {
        const char *start;
        const char *close;
        const char *line; // the start of the debug line that says why
    };
    // A close of "0" is a valid midnight, but 45 minutes earlier falls before the day begins. "24"
    // and "22:61" have the right form and fail on their range, while "1:2:3" fails on its form.
    // Where only the general prefix is listed, the reason after it is left open.
    const Case cases[] = {
        {"10:00", "0", "Lỗi: Thời gian kết thúc sau khi trừ 45 phút nhỏ hơn 00:00"},
        {"10:00", "24", "Lỗi: Thời gian kết thúc không hợp lệ: 24"},
        {"10:00", "22:61", "Lỗi: Thời gian kết thúc không hợp lệ: 22:61"},
        {"10:00", "1:2:3", "Lỗi: Định dạng thời gian kết thúc không hợp lệ: 1:2:3"},
        {"10:00:00", "22", "Lỗi khi tạo danh sách giờ: Chuỗi không hợp lệ"},
        {"ten", "22", "Lỗi khi tạo danh sách giờ: "},
        {"10:00", "late", "Lỗi khi tạo danh sách giờ: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.start) + " close " + c.close);
        // Made anew for each row, so a line of an earlier row cannot satisfy the check.
        SpaDebugLines debug;
        EXPECT_TRUE(getTimeOptionsFromString(QString::fromUtf8(c.start), QString::fromUtf8(c.close))
                        .isEmpty());
        ASSERT_FALSE(debug.lines().isEmpty());
        // Other lines may come before the deciding one, so only the last is compared, and only its
        // beginning.
        EXPECT_TRUE(debug.lines().last().startsWith(QString::fromUtf8(c.line)))
            << debug.lines().join(QLatin1Char('|')).toStdString();
    }
}

// The first end is the start plus 45 minutes: 10:30 gives 11:15, and quarter hours up to 12:00
// make four options. From 21:45 the sum is 22:30, past the close, so the close itself is the
// single option.
TEST(BookingTimesTest, EndOptionsStartFortyFiveMinutesAfterTheStartAndEndAtTheClose)
{
    struct Case
    {
        TimeOfDay start;
        const char *close;
        QStringList expected; // first and last, or the single option
        qsizetype count;
    };
    const Case cases[] = {
        {{10, 0}, "22", {"10:45", "22:00"}, 46},
        {{21, 15}, "22", {"22:00"}, 1},
        {{21, 45}, "22", {"22:00"}, 1},
        {{10, 30}, "12", {"11:15", "12:00"}, 4},
        {{10, 0}, "24", {}, 0},
        {{10, 0}, "1:2:3", {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(formatTime(c.start).toStdString() + " close " + c.close);
        const QStringList options =
            texts(getTimeOptionsFromTime(c.start, QString::fromUtf8(c.close)));
        ASSERT_EQ(options.size(), c.count);
        // Rows without options have an empty expected list, on which first() must not be called.
        if (c.count > 0) {
            EXPECT_EQ(options.first(), c.expected.first());
            EXPECT_EQ(options.last(), c.expected.last());
        }
    }
}

// A text without a colon is read as a full hour, and writing pads both parts to two digits.
TEST(BookingTimesTest, TimeTextsReadAndWrite)
{
    EXPECT_EQ(parseTimeOfDay(QStringLiteral("22")), (TimeOfDay{22, 0}));
    EXPECT_EQ(parseTimeOfDay(QStringLiteral("9:05")), (TimeOfDay{9, 5}));
    EXPECT_EQ(formatTime({9, 0}), QStringLiteral("09:00"));
    SpaDebugLines debug;
    EXPECT_THROW(parseTimeOfDay(QStringLiteral("1:2:3")), std::invalid_argument);
    EXPECT_THROW(parseTimeOfDay(QStringLiteral("x")), std::invalid_argument);
    // Each failed read writes one line before its exception reaches the caller, and a text that is
    // no number throws the same type as one with too many parts.
    ASSERT_EQ(debug.lines().size(), 2);
    EXPECT_EQ(debug.lines().first(), QStringLiteral("Lỗi parseTimeOfDay: Chuỗi không hợp lệ"));
}

TEST(SlotPhoneMaskTest, MasksWhateverTheRuleEnablesAndKeepsShortNumbersWhole)
{
    struct Case
    {
        bool enable;
        qint64 prefix;
        qint64 suffix;
        const char *number;
        const char *shown;
    };
    // A number stays whole when it is shorter than prefix - suffix. For 3 and -3 that is 6:
    // "09123" has five digits and is shown as it is, while "091234" has six and gets the asterisks
    // although no digit is left out. A suffix of 0 or above shows no tail. With 20 and -30 the
    // limit is 50, so ten digits stay whole.
    const Case cases[] = {
        {true, 3, -3, "0912345678", "091****678"},
        {false, 3, -3, "0912345678", "091****678"}, // enable is not looked at
        {true, 3, 0, "0912345678", "091****"},
        {true, 3, -3, "09123", "09123"}, // shorter than prefix - suffix
        {true, 3, -3, "091234", "091****234"},
        {true, 0, 0, "0912345678", "****"},
        {true, 0, 0, "", "****"},
        // Outside the rule's range: clamped, never thrown.
        {true, -2, 0, "0912", "****"},
        {true, 3, 5, "0912345678", "091****"},
        {true, 20, -30, "0912345678", "0912345678"},
        {true, 4, -20, "0912345678", "0912345678"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        HidePhoneNumberOptions rule;
        rule.enable = c.enable;
        rule.prefix = c.prefix;
        rule.suffix = c.suffix;
        EXPECT_EQ(maskSlotPhone(QString::fromUtf8(c.number), rule), QString::fromUtf8(c.shown));
    }
}
