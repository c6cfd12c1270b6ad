// The form field's sheets and variants: the searchable choice, the multi-select drop-down,
// dictation, the multi-line area and the compact form view.

#include "fake_speech_recognizer.h"
#include "manual_ui_clock.h"
#include "sheet_test_stage.h"
#include "ui/buttons/my_icon_circle_button.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/dates/wall_clock.h"
#include "ui/forms/normal_text_field.h"
#include "ui/forms/normal_text_field_cs_view.h"
#include "ui/pickers/date_wheel_sheet.h"
#include "ui/selectors/drop_down_multi_select_base.h"
#include "ui/selectors/search_selector.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/speech/my_speech_to_text.h"
#include "ui/text_fields/text_controller.h"
#include "ui/theme/app_colors.h"
#include "ui_test_support.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::unitSx;
using zara::test::unitSy;

namespace {

// The ids run one ahead of the positions: position 0 is id 1 and position 2 is id 3. Taps and
// drop-down calls below take positions while reports carry ids, so a field that mixed up the two
// would fail.
std::vector<FieldOption> formSheetOptions()
{
    return {{1, QStringLiteral("Một"), {}, {}},
            {2, QStringLiteral("Hai"), {}, {}},
            {3, QStringLiteral("Ba"), {}, {}}};
}

// A field of the given kind on a page under a navigator, its first frame drawn.
struct FieldOnPage
{
    // Declared ahead of the stage, so it exists before the field is built and is destroyed after
    // the stage.
    test::ManualUiClock clock;
    test::SheetStage stage;
    // One list serves the three callbacks, with a prefix for the kind, so a single comparison
    // checks the kind, the order and the number of reports.
    QStringList heard;
    NormalTextField *field = nullptr;

    // The parameters come by value because items and callbacks are filled in here. The lambdas
    // capture this object, so it must stay where it was built: after a copy or a move they would
    // still write to the old one.
    explicit FieldOnPage(NormalTextField::Params p)
    {
        // An empty list is replaced by the three default options, so a test cannot get a field
        // without options through this helper.
        p.items = p.items.empty() ? formSheetOptions() : p.items;
        p.onChanged = [this](const QString &t) { heard << QStringLiteral("changed:") + t; };
        p.onSelected = [this](const QVariant &v) {
            heard << QStringLiteral("selected:") + v.toString();
        };
        // The ids are joined in the order received, without sorting: 3 and 1 give "multi:3,1", and
        // an empty list gives "multi:".
        p.onMultiSelected = [this](const QList<int> &ids) {
            QStringList s;
            for (int id : ids)
                s << QString::number(id);
            heard << QStringLiteral("multi:") + s.join(QLatin1Char(','));
        };
        // The callbacks must be in p by now, since the field gets its parameters here. The page is
        // the parent, so nothing here deletes the field.
        field = new NormalTextField(unitSy(), unitSx(), p, stage.page);
        field->setGeometry(0, 0, 400, 200);
        field->show();
        // Runs the first frame, in which initial values are reported. Such a report is already in
        // the list when the constructor returns, so tests that look at later reports clear the
        // list first.
        clock.advance(0);
    }

    // Looks the selector up anew on each call, because it goes away with its sheet when that
    // closes. The result is null while the field has no selector sheet.
    SearchSelector *selector() const
    {
        ModalSheetRoute *route = field->selectorSheet();
        return route ? route->content()->findChild<SearchSelector *>() : nullptr;
    }

    // The selector once its sheet is measured and its lists are taken.
    SearchSelector *openedSelector() const
    {
        // A selector counts as open once its list has rows, since taps go by position. The result
        // of the wait is dropped: after 5000 ms the caller gets whatever is there, possibly null,
        // hence the assertions at the call sites.
        test::waitUntil([&] { return selector() && !selector()->shown().isEmpty(); }, 5000);
        return selector();
    }
};

} // namespace

TEST(NormalTextFieldSheets, SingleSearchableChoiceReportsAnIntegerAndClosesTheSheetOnce)
{
    NormalTextField::Params p;
    p.type = NormalTextFieldType::comboboxWithSearch;
    FieldOnPage f(p);
    EXPECT_TRUE(f.field->input()->isReadOnly());

    // A tap on the text opens the selector, like the arrow.
    test::click(f.field->input());
    ASSERT_NE(f.openedSelector(), nullptr);
    // The page itself counts as a route, so 1 means the page alone and 2 the page with the sheet
    // on it.
    EXPECT_EQ(f.stage.routeCount(), 2);
    f.selector()->tap(1);
    // Lets the event loop run, so that the sheet has closed before the routes are counted.
    test::spin(10);
    EXPECT_EQ(f.heard, QStringList{"selected:2"});
    EXPECT_EQ(f.field->text(), "Hai");
    EXPECT_EQ(f.stage.routeCount(), 1) << "the choice closes the sheet";

    // Done after a choice reports again but the form beneath stays.
    test::click(f.field->typeButton());
    ASSERT_NE(f.openedSelector(), nullptr);
    EXPECT_TRUE(f.selector()->isSelected(IdName{2, "Hai", {}, {}}))
        << "the sheet starts at the current choice";
    // Drops the first choice's report, so the list below holds what the second sheet alone
    // reported.
    f.heard.clear();
    f.selector()->tap(2);
    test::spin(10);
    EXPECT_EQ(f.stage.routeCount(), 1);
    EXPECT_EQ(f.heard, QStringList{"selected:3"});
    // The new choice replaced the old one; a field that added it would hold ids 2 and 3 here.
    EXPECT_EQ(f.field->selectedItems().size(), 1u);
}

TEST(NormalTextFieldSheets, SearchableDoneClosesOnlyTheSheet)
{
    NormalTextField::Params p;
    p.type = NormalTextFieldType::comboboxWithSearch;
    FieldOnPage f(p);
    test::click(f.field->typeButton());
    // This pointer serves the first sheet only. The tap below closes that sheet, so the reopened
    // one is reached through f.selector() instead.
    SearchSelector *selector = f.openedSelector();
    ASSERT_NE(selector, nullptr);
    // A choice whose report is followed by the selector's own Done.
    selector->tap(0);
    test::spin(10);
    EXPECT_EQ(f.stage.routeCount(), 1);
    test::click(f.field->typeButton());
    ASSERT_NE(f.openedSelector(), nullptr);
    // Nothing is tapped in the second sheet. Done reports the choice carried over from the first,
    // which is why "selected:1" stands twice in the list below.
    test::click(f.selector()->doneButton());
    test::spin(20);
    EXPECT_EQ(f.stage.routeCount(), 1) << "one pop only: the page stays";
    EXPECT_EQ(f.heard, (QStringList{"selected:1", "selected:1"}));
}

TEST(NormalTextFieldSheets, MultipleSearchableChoiceReportsEachToggleAndKeepsTheSheet)
{
    NormalTextField::Params p;
    p.type = NormalTextFieldType::comboboxWithSearch;
    p.isMultiple = true;
    p.initialValues = QList<int>{3};
    FieldOnPage f(p);
    EXPECT_EQ(f.field->text(), "Ba");
    EXPECT_TRUE(f.heard.isEmpty()) << "initial values are not reported";
    // Allowing several values turns a text field into a tall area, but leaves this kind at the
    // height of a single line.
    EXPECT_EQ(f.field->box()->height(), px(unitSy()(44))) << "one line high";
    test::click(f.field->typeButton());
    ASSERT_NE(f.openedSelector(), nullptr);
    f.selector()->tap(0);
    // There is no wait before this check, because a toggle reports at once. The new id goes to the
    // end, so the list and the text follow the order of picking, not that of the options.
    EXPECT_EQ(f.heard, QStringList{"multi:3,1"});
    EXPECT_EQ(f.field->text(), "Ba, Một");
    // Position 2 is id 3, which is already chosen, so this tap takes it out and leaves id 1.
    f.selector()->tap(2);
    EXPECT_EQ(f.heard, (QStringList{"multi:3,1", "multi:1"}));
    EXPECT_EQ(f.field->text(), "Một");
    EXPECT_EQ(f.stage.routeCount(), 2) << "the sheet stays open";
    // Cancel keeps the toggles.
    test::click(f.selector()->cancelButton());
    test::spin(10);
    EXPECT_EQ(f.stage.routeCount(), 1);
    // The toggles had already changed the field one by one, so Cancel takes nothing back.
    EXPECT_EQ(f.field->text(), "Một");
}

TEST(NormalTextFieldSheets, MultiSelectDropDownReportsIntegerIds)
{
    NormalTextField::Params p;
    p.type = NormalTextFieldType::combobox;
    p.isMultiple = true;
    p.hintText = QStringLiteral("Chọn");
    FieldOnPage f(p);
    ASSERT_NE(f.field->multiSelect(), nullptr);
    // With several values allowed, the multi-select stands in place of the plain drop-down, whose
    // accessor then gives null.
    EXPECT_EQ(f.field->comboBox(), nullptr);
    EXPECT_TRUE(f.field->multiSelect()->summaryShowsHint());
    // The chosen ids go from {3} to {3, 1} to {1}. Each step reports the whole list, not just the
    // id that changed.
    f.field->multiSelect()->setChosen(2, true);
    f.field->multiSelect()->setChosen(0, true);
    f.field->multiSelect()->setChosen(2, false);
    EXPECT_EQ(f.heard, (QStringList{"multi:3", "multi:3,1", "multi:1"}));
    EXPECT_EQ(f.field->multiSelect()->summary(), "Một");
    ASSERT_EQ(f.field->selectedItems().size(), 1u);
}

TEST(NormalTextFieldSheets, MultiLineAreaIs128HighAndReportsTyping)
{
    const NormalTextFieldType kinds[] = {NormalTextFieldType::text, NormalTextFieldType::textWIcon,
                                         NormalTextFieldType::speakToText};
    for (NormalTextFieldType kind : kinds) {
        SCOPED_TRACE(int(kind));
        NormalTextField::Params p;
        p.type = kind;
        p.isMultiple = true;
        p.initialText = QStringLiteral("Dòng một");
        FieldOnPage f(p);
        ASSERT_NE(f.field->area(), nullptr);
        EXPECT_EQ(f.field->input(), nullptr);
        EXPECT_EQ(f.field->box()->height(), px(unitSy()(128)));
        EXPECT_EQ(f.heard, QStringList{"changed:Dòng một"}) << "the initial text, once";
        f.heard.clear();
        // Puts the cursor behind the initial text, so that the line break and the digit are
        // appended to it.
        f.field->area()->moveCursor(QTextCursor::End);
        test::keyClick(f.field->area(), Qt::Key_Return, QStringLiteral("\n"));
        test::keyClicks(f.field->area(), QStringLiteral("2"));
        EXPECT_EQ(f.field->text(), "Dòng một\n2");
        // Just the last report is compared, which leaves the number of reports during typing open.
        EXPECT_EQ(f.heard.last(), "changed:Dòng một\n2");
        ASSERT_NE(f.field->clearButton(), nullptr);
        f.heard.clear();
        test::click(f.field->clearButton());
        EXPECT_EQ(f.field->text(), QString());
        EXPECT_EQ(f.heard, QStringList{"changed:"}) << "clearing reports once";
    }
}

TEST(NormalTextFieldSheets, DictationAppendsToTheTrimmedTextOnlyWhileSpeechIsAvailable)
{
    auto fake = std::make_shared<test::FakeSpeechRecognizer>();
    MySpeechToText::setSpeechService(fake);
    // Takes the fake out again on any way out of the test, also when a failed assertion returns
    // early. It is declared before the second field, so that field is destroyed while the service
    // is still in place.
    struct Restore
    {
        ~Restore() { MySpeechToText::setSpeechService(nullptr); }
    } restore;
    {
        // Set before the field is built, as is the true further down. The inner scope removes this
        // field and its stage before the second one starts.
        fake->available = false;
        NormalTextField::Params p;
        p.type = NormalTextFieldType::speakToText;
        FieldOnPage f(p);
        EXPECT_FALSE(f.field->speechAvailable());
        EXPECT_FALSE(f.field->typeButton()->isVisibleTo(f.field)) << "no microphone";
    }
    fake->available = true;
    NormalTextField::Params p;
    p.type = NormalTextFieldType::speakToText;
    p.initialText = QStringLiteral("  Khách hẹn  ");
    FieldOnPage f(p);
    EXPECT_TRUE(f.field->speechAvailable());
    ASSERT_TRUE(f.field->typeButton()->isVisibleTo(f.field));
    f.heard.clear();
    test::click(f.field->typeButton());
    test::spin(10);
    EXPECT_EQ(f.stage.routeCount(), 2);
    // The sheet stands on a route of its own and not inside the field, so the search starts from
    // the window.
    auto *sheet = f.stage.window.findChild<MySpeechToText *>();
    ASSERT_NE(sheet, nullptr);
    test::click(sheet->mainButton());
    fake->say("Gọi Lại", false);
    test::click(sheet->confirmButton());
    test::spin(10);
    // The old text loses its outer spaces, one space joins the parts and the spoken words come in
    // lower case: "  Khách hẹn  " and "Gọi Lại" give "Khách hẹn gọi lại".
    EXPECT_EQ(f.field->text(), "Khách hẹn gọi lại");
    EXPECT_EQ(f.heard, QStringList{"changed:Khách hẹn gọi lại"});
}

TEST(NormalTextFieldCsView, LooksControllerAndUnboundedDates)
{
    test::ManualUiClock clock;
    test::SheetStage stage;
    // Registers itself as the wall clock for as long as it lives, so today is 16 December 2026 on
    // any day the test runs.
    struct FixedNow final : WallClock
    {
        FixedNow() { WallClock::setGlobal(this); }
        ~FixedNow() override { WallClock::setGlobal(nullptr); }
        QDateTime now() const override { return QDateTime(QDate(2026, 12, 16), QTime(9, 0)); }
    } now;

    // The form's controller: the initial text is not applied; typing and clearing reach it.
    TextController controller(QStringLiteral("Có sẵn"));
    QStringList heard;
    NormalTextField::Params p;
    p.initialText = QStringLiteral("Bỏ qua");
    p.onChanged = [&](const QString &t) { heard << t; };
    {
        // The inner scope destroys the field before the controller is read again below.
        NormalTextFieldCsView field(unitSy(), unitSx(), NormalTextFieldType1::text, p, &controller,
                                    stage.page);
        field.show();
        clock.advance(0);
        EXPECT_EQ(field.text(), "Có sẵn");
        EXPECT_EQ(field.frameColor(), AppColors::of(0xFFFF8A4B));
        test::keyClicks(field.input(), QStringLiteral("!"));
        EXPECT_EQ(controller.text(), "Có sẵn!");
        controller.setText(QStringLiteral("Từ biểu mẫu"));
        EXPECT_EQ(field.text(), "Từ biểu mẫu");
        field.setInvalid(true);
        EXPECT_EQ(field.frameColor(), AppColors::of(0xFFFF0000));
    }
    EXPECT_EQ(controller.text(), "Từ biểu mẫu") << "the controller outlives the field";
    // The initial text is reported although the field did not show it, and the typed "!" gives the
    // second entry. The text set from outside through the controller is shown but not reported.
    EXPECT_EQ(heard, (QStringList{"Bỏ qua", "Có sẵn!"}));

    // No initial date step and no bounds: the wheels open at today.
    NormalTextField::Params d;
    // This date and the last date both lie before today, so a field that obeyed either one would
    // open the wheels at another day.
    d.initialDate = QDateTime(QDate(2020, 1, 2), QTime(0, 0));
    d.lastDate = QDateTime(QDate(2021, 1, 1), QTime(0, 0));
    NormalTextFieldCsView date(unitSy(), unitSx(), NormalTextFieldType1::datePicker, d, nullptr,
                               stage.page);
    date.show();
    clock.advance(0);
    EXPECT_EQ(date.text(), QString()) << "the initial date is not shown";
    date.pickDate();
    ASSERT_NE(date.openSheet(), nullptr);
    EXPECT_EQ(date.openSheet()->shownDate().date(), QDate(2026, 12, 16)) << "past lastDate";
    // Opening the wheels is enough to put today into the field; no wheel has been turned.
    EXPECT_EQ(date.text(), "16/12/2026");
}
