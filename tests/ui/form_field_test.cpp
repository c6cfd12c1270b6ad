/*
 * Drives form fields from their parameters through the first frame and on to typing, clicks and
 * wheel turns. A recorder is wired into the parameters before the field is built, and the tests
 * compare its list with the exact reports they expect, so a missing, extra or misplaced report
 * fails. Initial values are reported in the first frame and not at construction, so tests that
 * need them call show() and then advance the hand-driven clock by 0. The date test also replaces
 * the global wall clock, because the wheels start at today, and puts its field on a stage page,
 * because they open as a route.
 */
#include "manual_ui_clock.h"
#include "sheet_test_stage.h"
#include "ui/dates/wall_clock.h"
#include "ui/forms/normal_text_field.h"
#include "ui/pickers/date_wheel_sheet.h"
#include "ui/pickers/wheel_column.h"
#include "ui/theme/app_colors.h"
#include "ui_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::unitSx;
using zara::test::unitSy;

namespace {

// Fixes the time for as long as it lives. The destructor resets the global clock to null and not
// to an earlier one, so two of these must not overlap.
class FieldWallClock final : public WallClock
{
public:
    explicit FieldWallClock(QDateTime now)
        : m_now(std::move(now))
    {
        WallClock::setGlobal(this);
    }
    ~FieldWallClock() override { WallClock::setGlobal(nullptr); }
    QDateTime now() const override { return m_now; }

private:
    QDateTime m_now;
};

// What a field told its owner, in order.
struct Heard
{
    // Events of all kinds share this list, so their order across callbacks can be checked, such as
    // a text report followed by a date report.
    QStringList events;

    // The lambdas hold a pointer to this object, so it has to be declared before the field and
    // must not move. Call this before p is handed to the field.
    void wire(NormalTextField::Params &p)
    {
        p.onChanged = [this](const QString &t) { events << QStringLiteral("changed:") + t; };
        p.onSelected = [this](const QVariant &v) {
            events << QStringLiteral("selected:") + v.toString();
        };
        p.onMultiSelected = [this](const QList<int> &ids) {
            QStringList s;
            for (int id : ids)
                s << QString::number(id);
            events << QStringLiteral("multi:") + s.join(QLatin1Char(','));
        };
        // A missing date is written as "date:none", which sets a report without a date apart from
        // no report at all.
        p.onDateChanged = [this](const std::optional<QDateTime> &d) {
            events << QStringLiteral("date:") +
                          (d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("none"));
        };
    }
};

// Option 2 alone carries names for two languages, so a drop-down that shows "Two" proves that the
// English name was taken. The other two leave those names empty and show their plain name.
std::vector<FieldOption> options()
{
    return {{1, QStringLiteral("Một"), {}, {}},
            {2, QStringLiteral("Hai"), QStringLiteral("Hai"), QStringLiteral("Two")},
            {3, QStringLiteral("Ba"), {}, {}}};
}

} // namespace

TEST(NormalTextField, EachKindEchoesItsInitialValueAfterTheFirstFrame)
{
    struct Case
    {
        const char *what;
        NormalTextFieldType type;
        QString initialText;
        std::optional<QDateTime> initialDate;
        QVariant initialValue;
        std::optional<QList<int>> initialValues;
        bool multiple;
        // Compared for kinds with a line edit only. The plain drop-down has none, so its rows
        // leave this empty and its text is checked separately at the end of the loop.
        QString shown;
        QStringList heard;
    };
    // The kinds treat ids differently. For an id that no option has, here 9, the plain drop-down
    // still reports "selected:9", while the searchable one shows nothing and stays silent. An
    // initial value of -1 counts as no choice and gives no report. Several initial values, 3 and
    // 1, are shown as "Một, Ba", in the order of the options and not of the ids given, and are not
    // reported.
    const Case cases[] = {
        {"text", NormalTextFieldType::text, "Lan", {}, {}, {}, false, "Lan", {"changed:Lan"}},
        {"text with pencil",
         NormalTextFieldType::textWIcon,
         "Ghi chú",
         {},
         {},
         {},
         false,
         "Ghi chú",
         {"changed:Ghi chú"}},
        {"dictation",
         NormalTextFieldType::speakToText,
         "Nói",
         {},
         {},
         {},
         false,
         "Nói",
         {"changed:Nói"}},
        {"drop-down", NormalTextFieldType::combobox, "", {}, 2, {}, false, "", {"selected:2"}},
        {"drop-down, unknown id",
         NormalTextFieldType::combobox,
         "",
         {},
         9,
         {},
         false,
         "",
         {"selected:9"}},
        {"drop-down, none", NormalTextFieldType::combobox, "", {}, -1, {}, false, "", {}},
        {"searchable",
         NormalTextFieldType::comboboxWithSearch,
         "",
         {},
         3,
         {},
         false,
         "Ba",
         {"selected:3"}},
        {"searchable, unknown id",
         NormalTextFieldType::comboboxWithSearch,
         "",
         {},
         9,
         {},
         false,
         "",
         {}},
        {"searchable, several",
         NormalTextFieldType::comboboxWithSearch,
         "",
         {},
         {},
         QList<int>{3, 1},
         true,
         "Một, Ba",
         {}},
        {"date",
         NormalTextFieldType::datePicker,
         "",
         QDateTime(QDate(2026, 2, 3), QTime(8, 0)),
         {},
         {},
         false,
         "03/02/2026",
         {"date:03/02/2026"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new clock for each case, so the advance by 0 below is the first frame of that case's
        // field.
        test::ManualUiClock clock;
        Heard heard;
        NormalTextField::Params p;
        p.type = c.type;
        p.title = QStringLiteral("Tên");
        p.initialText = c.initialText;
        p.initialDate = c.initialDate;
        p.initialValue = c.initialValue;
        p.initialValues = c.initialValues;
        p.isMultiple = c.multiple;
        p.items = options();
        heard.wire(p);
        NormalTextField field(unitSy(), unitSx(), p);
        field.show();
        EXPECT_TRUE(heard.events.isEmpty()) << "nothing before the first frame";
        clock.advance(0);
        EXPECT_EQ(heard.events, c.heard);
        if (field.input())
            EXPECT_EQ(field.text(), c.shown);
        // Gives later frames the chance to report again; the list must stay as it was.
        clock.advance(100);
        EXPECT_EQ(heard.events, c.heard) << "reported once";
        if (c.type == NormalTextFieldType::combobox && c.initialValue == QVariant(2))
            EXPECT_EQ(field.comboBox()->currentText(), QStringLiteral("Two"));
    }
}

TEST(NormalTextField, InvalidLookInItsThreeForms)
{
    test::ManualUiClock clock;
    // One design unit after scaling. Widths are compared with it and not with a pixel count, so
    // the test holds for whatever scale the helper sets.
    const double one = unitSy()(1);
    struct Case
    {
        std::optional<bool> invalid;
        QString title;
        bool star;
        QRgb frame;
        double width;
    };
    // Unset and false share the thin grey frame, but false adds the star to the title. True
    // doubles the width and turns the frame red. With an empty title there is no star even when
    // the field is invalid, since the label is hidden.
    const Case cases[] = {
        {std::nullopt, "Tên", false, 0x66000000, one},
        {false, "Tên", true, 0x66000000, one},
        {true, "Tên", true, 0xFFFF0000, 2 * one},
        {true, "", false, 0xFFFF0000, 2 * one},
    };
    for (const Case &c : cases) {
        NormalTextField::Params p;
        p.title = c.title;
        p.isInvalid = c.invalid;
        NormalTextField field(unitSy(), unitSx(), p);
        // This asks whether the label would be visible if the field were, so the field need not be
        // shown first.
        EXPECT_EQ(field.titleLabel()->isVisibleTo(&field), !c.title.isEmpty());
        EXPECT_EQ(field.titleLabel()->text().contains(QStringLiteral(" *")), c.star);
        EXPECT_EQ(field.frameColor().rgba(), c.frame);
        EXPECT_DOUBLE_EQ(field.frameWidth(), c.width);
        EXPECT_EQ(field.fillColor().alpha(), 0);
    }
    // Not editable: tinted fill, orange-red frame, no typing, no clear button.
    NormalTextField::Params p;
    p.isEditable = false;
    p.initialText = QStringLiteral("Cố định");
    NormalTextField field(unitSy(), unitSx(), p);
    field.show();
    clock.advance(0);
    EXPECT_EQ(field.fillColor(), AppColors::withOpacity(0xFFEDA863, 0.2));
    EXPECT_EQ(field.frameColor(), AppColors::withOpacity(0xFFC84425, 0.4));
    EXPECT_TRUE(field.input()->isReadOnly());
    // The field holds text, which would bring up the button in an editable field, so its absence
    // comes from the editing ban.
    EXPECT_EQ(field.clearButton(), nullptr);
}

TEST(NormalTextField, TypingAndClearing)
{
    test::ManualUiClock clock;
    Heard heard;
    NormalTextField::Params p;
    heard.wire(p);
    NormalTextField field(unitSy(), unitSx(), p);
    field.show();
    clock.advance(0);
    // An empty field has no clear button at all, as opposed to a hidden one. It must therefore be
    // fetched again after each change of text.
    EXPECT_EQ(field.clearButton(), nullptr);
    test::keyClicks(field.input(), QStringLiteral("ab"));
    // A plain text field reports a date too: each key gives the new text first and then "none", so
    // two keys make four events.
    EXPECT_EQ(heard.events, (QStringList{"changed:a", "date:none", "changed:ab", "date:none"}));
    ASSERT_NE(field.clearButton(), nullptr);
    heard.events.clear();
    test::click(field.clearButton());
    EXPECT_EQ(field.text(), QString());
    EXPECT_EQ(heard.events, (QStringList{"changed:", "date:none"}));
    EXPECT_EQ(field.clearButton(), nullptr);
}

TEST(NormalTextField, DateWheelsReportTodayOnOpenAndKeepThePickAfterClearing)
{
    test::ManualUiClock clock;
    FieldWallClock wall(QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
    // The window height of 800 is used below: the wheel panel takes 0.4 of it, which is 320.
    test::SheetStage stage(QLocale::Vietnamese, {500, 800});
    Heard heard;
    NormalTextField::Params p;
    p.type = NormalTextFieldType::datePicker;
    p.lastDate = QDateTime(QDate(2026, 12, 31), QTime(0, 0));
    heard.wire(p);
    auto *field = new NormalTextField(unitSy(), unitSx(), p, stage.page);
    field->setGeometry(0, 0, 400, 80);
    field->show();
    clock.advance(0);
    EXPECT_TRUE(heard.events.isEmpty());
    // The text cannot be typed; a tap on it only focuses.
    EXPECT_TRUE(field->input()->isReadOnly());
    // The text is read-only, so the key leaves no report, and the focus it needs opens no sheet.
    test::keyClicks(field->input(), QStringLiteral("1"));
    EXPECT_TRUE(heard.events.isEmpty());
    EXPECT_EQ(field->openSheet(), nullptr);

    test::click(field->typeButton());
    // Opening reports today at once, before a wheel is touched, as text first and then as a date.
    EXPECT_EQ(heard.events, (QStringList{"changed:16/12/2026", "date:16/12/2026"}));
    DateWheelSheet *sheet = field->openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(stage.routeCount(), 2) << "on the shared sheet route";
    test::spin(10);
    EXPECT_EQ(sheet->panel()->height(), px(800 * 0.4));
    // The column holds an index into its values, so the day shown is looked up through both.
    EXPECT_EQ(sheet->dayColumn()->values().value(sheet->dayColumn()->index()), "16");

    // A wheel step reports the shown date; the bounds hold.
    heard.events.clear();
    // One notch with a delta of -120, which moves a column on to its next value despite the
    // variable's name: day 16 becomes 17. The same event is sent to the year column afterwards.
    QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(sheet->dayColumn(), &up);
    EXPECT_EQ(heard.events, (QStringList{"changed:17/12/2026", "date:17/12/2026"}));
    QApplication::sendEvent(sheet->yearColumn(), &up);
    // The next year would give 17/12/2027, which lies after the last date of 31/12/2026, so the
    // year stays.
    EXPECT_EQ(field->pickedDate()->date(), QDate(2026, 12, 17)) << "no year past the last date";

    // A tap outside closes the sheet; the last shown date stays.
    QWidget *barrier = test::widgetAt(&stage.window, QPoint(10, 10));
    test::click(barrier, barrier->mapFrom(&stage.window, QPoint(10, 10)));
    test::spin(10);
    // Carries out pending deferred deletions now, so that the closed sheet is really gone when
    // openSheet() is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stage.routeCount(), 1);
    EXPECT_EQ(field->openSheet(), nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("17/12/2026"));

    // Clearing reports an empty text and no date; the wheels reopen at the last pick.
    heard.events.clear();
    test::click(field->clearButton());
    EXPECT_EQ(heard.events, (QStringList{"changed:", "date:none"}));
    test::click(field->typeButton());
    // The first opening reported today, but this one adds nothing to the two events from clearing,
    // although the text is empty.
    EXPECT_EQ(heard.events.size(), 2) << "no new report on reopening";
    ASSERT_NE(field->openSheet(), nullptr);
    // The wall clock still says the 16th, so the 17th can only come from the pick that was kept
    // through the clearing.
    EXPECT_EQ(field->openSheet()->shownDate().date(), QDate(2026, 12, 17));
}

TEST(NormalTextField, DropDownPicksAndFollowsTheLanguageNames)
{
    test::ManualUiClock clock;
    Heard heard;
    NormalTextField::Params p;
    p.type = NormalTextFieldType::combobox;
    p.items = options();
    p.hintText = QStringLiteral("Chọn");
    p.isEditable = false; // still usable
    heard.wire(p);
    NormalTextField field(unitSy(), unitSx(), p);
    field.show();
    clock.advance(0);
    // Without an initial value no item is current, which is the state in which a combo box shows
    // its placeholder.
    EXPECT_EQ(field.comboBox()->currentIndex(), -1);
    EXPECT_EQ(field.comboBox()->placeholderText(), QStringLiteral("Chọn"));
    EXPECT_EQ(field.comboBox()->itemText(1), QStringLiteral("Two")); // English table by default
    // Sent by hand because activated stands for a user's pick; setting the current index from code
    // would not emit it. Index 2 is id 3, and the id is what gets reported.
    Q_EMIT field.comboBox()->activated(2);
    EXPECT_EQ(heard.events, QStringList{"selected:3"});
    EXPECT_EQ(field.selectedValue(), QVariant(3));
}
