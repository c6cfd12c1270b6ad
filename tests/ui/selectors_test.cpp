/*
 * Drives the kit's search selectors and the multi-select drop-down as a user would, by typing,
 * tapping rows and pressing Done or Cancel, and checks what they show, report and store.
 * SelectorSheet opens a search selector over a form page and collects its callbacks, so a test can
 * compare the reported ids with the list the caller handed in. That list is a shared pointer, and
 * much of the checking is about who changes it and when. Taps and ticks take a row index, while
 * the expected lists hold ids or texts.
 */
#include "data/models/id_name.h"
#include "sheet_test_stage.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/scaffold/error_view.h"
#include "ui/selectors/drop_down_multi_select.h"
#include "ui/selectors/search_selector.h"
#include "ui/selectors/search_selector2.h"
#include "ui/selectors/selector_list.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/sheets/my_draggable_scrollable_sheet.h"
#include "ui/text_fields/search_text_field.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::SheetStage;
using zara::test::unitSx;
using zara::test::unitSy;

namespace {

// Translations default to empty, so a test can build an option that has only a name.
IdName option(int id, const QString &name, const QString &en = {}, const QString &vi = {})
{
    return IdName{id, name, en, vi};
}

// Keeps the order and any duplicates, so comparing two results also checks the order of rows or
// picks.
QList<int> ids(const QList<IdName> &list)
{
    QList<int> out;
    for (const IdName &o : list)
        out << o.id.get<int>();
    return out;
}

// A selector shown in a sheet of its own, with its lists taken.
struct SelectorSheet
{
    SheetStage stage;
    std::shared_ptr<QList<IdName>> selection;
    // One entry for each call of the callback, so {{3}, {3}} means that the same choice was
    // reported twice.
    QList<QList<int>> reports;
    QList<QList<int>> idNameReports;
    // Null until the sheet has measured itself; type and shownIds need it to be set.
    SearchSelector *selector = nullptr;

    // Both callbacks capture this, so the object must stay at the address where it was built.
    SelectorSheet(const QList<IdName> &options, bool multiple, QList<IdName> initial = {},
                  QLocale::Language language = QLocale::Vietnamese)
        : stage(language)
        , selection(std::make_shared<QList<IdName>>(std::move(initial)))
    {
        // A page between home and the sheet makes a double close visible: from 3 routes, one pop
        // leaves 2 and two pops would leave 1.
        stage.navigator->push(new zara::PageRoute(new QLabel(QStringLiteral("form"))));
        ModalSheetRoute *route = SearchSelector::openSheet(
            stage.navigator->topRoute()->view(), options,
            [this](const QList<IdName> &s) { reports << ids(s); }, selection, unitSx(), unitSy(),
            multiple, [this](const QList<IdName> &s) { idNameReports << ids(s); });
        auto *sheet = qobject_cast<MyDraggableScrollableSheet *>(route->content());
        // The selector is looked up again on each poll and counts as ready once it lists as many
        // rows as there are options. With no options that is 0 == 0, so being measured is enough.
        // A timeout is recorded as a non-fatal failure and the constructor still returns.
        EXPECT_TRUE(zara::test::waitUntil([&] {
            selector =
                sheet && sheet->isMeasured() ? sheet->findChild<SearchSelector *>() : nullptr;
            return selector && selector->shown().size() == options.size();
        }));
    }

    // Replaces the whole text. Tests read the shown ids straight afterwards without running the
    // event loop, so the filter has to be in effect by the time setText returns.
    void type(const QString &text) { selector->searchField()->lineEdit()->setText(text); }
    QList<int> shownIds() const { return ids(selector->shown()); }
};

// The row index is the id minus one, except for 4711 at index 3. In id 5 "Ha Noi" begins at the
// 25th character, too late for the search to count it, while id 6 starts with it.
const QList<IdName> kCities = {
    option(1, "Hà Nội"),
    option(2, "Hồ Chí Minh"),
    option(3, "Đà Nẵng"),
    option(4711, ""),
    option(5, "Khu đô thị mới phía tây Ha Noi"),
    option(6, "Ha Noi cu"),
};

} // namespace

TEST(SearchSelector, SearchRuleTable)
{
    SelectorSheet s(kCities, false);
    struct Case
    {
        QString keyword;
        QList<int> shown;
        const char *what;
    };
    // The cases share one sheet and each keyword replaces the one before. The full list after
    // "4711" therefore also shows that dropping a search brings the options back in their given
    // order.
    const Case cases[] = {
        {"Ha Noi", {1, 6}, "unaccented finds accented; past the 21st character does not count"},
        {"Hà Nội", {1, 6}, "accented finds unaccented"},
        {"da nang", {3}, "đ is d"},
        {"4711", {4711}, "an id finds an option without a name"},
        {"   ", {1, 2, 3, 4711, 5, 6}, "spaces only list everything"},
        {"", {1, 2, 3, 4711, 5, 6}, "empty lists everything"},
        {"zzzz", {}, "nothing"},
    };
    for (const Case &c : cases) {
        s.type(c.keyword);
        EXPECT_EQ(s.shownIds(), c.shown) << c.what;
    }
    // The last case has left this same text, and QLineEdit sends no change signal for equal text.
    // Setting it here keeps the check below independent of how the table ends.
    s.type("zzzz");
    EXPECT_TRUE(s.selector->emptyView()->isVisible());
    EXPECT_EQ(s.selector->emptyView()->messageLabel()->text(),
              "Không có sự lựa chọn nào được tìm thấy");
}

TEST(SearchSelector, ItsTextsFollowTheKitsLanguageWhereItIsShown)
{
    struct Case
    {
        QLocale::Language language;
        const char *cancel, *done, *hint, *noOptions, *noneFound;
    };
    const Case cases[] = {
        {QLocale::Vietnamese, "Hủy", "Xong", "Nhập từ khoá tìm kiếm...", "Không có sự lựa chọn nào",
         "Không có sự lựa chọn nào được tìm thấy"},
        {QLocale::English, "Cancel", "Done", "Input search keywords...", "No selector",
         "No selector found"},
    };
    for (const Case &c : cases) {
        // One label serves two messages: no options at all, or options of which none match the
        // keyword. A list without options cannot give the second, so each message gets a sheet of
        // its own.
        SelectorSheet empty({}, false, {}, c.language);
        // The constructor only records a failed wait, so the test stops here before a null
        // selector is used.
        ASSERT_TRUE(empty.selector);
        // The texts are those of the place it is shown at.
        ASSERT_TRUE(zara::test::waitUntil([&] { return empty.selector->isVisible(); }));
        EXPECT_EQ(empty.selector->cancelButton()->accessibleName(), QString::fromUtf8(c.cancel));
        EXPECT_EQ(empty.selector->doneButton()->accessibleName(), QString::fromUtf8(c.done));
        EXPECT_EQ(empty.selector->searchField()->lineEdit()->placeholderText(),
                  QString::fromUtf8(c.hint));
        EXPECT_EQ(empty.selector->emptyView()->messageLabel()->text(),
                  QString::fromUtf8(c.noOptions));
        SelectorSheet cities(kCities, false, {}, c.language);
        ASSERT_TRUE(zara::test::waitUntil([&] { return cities.selector->isVisible(); }));
        cities.type("zzzz");
        EXPECT_EQ(cities.selector->emptyView()->messageLabel()->text(),
                  QString::fromUtf8(c.noneFound));
    }
}

TEST(SearchSelector, SingleChoiceReportsOnChangeAndDoneReportsAgainAndClosesOnce)
{
    SelectorSheet s(kCities, false, {kCities[1]});
    ASSERT_EQ(s.stage.routeCount(), 3);
    EXPECT_TRUE(s.selector->list()->rows()[1].selected);
    s.selector->tap(1); // the selected one
    EXPECT_TRUE(s.reports.isEmpty()) << "tapping the selected option reports nothing";
    // Index 2 is id 3. The pick goes to both callbacks while the caller's list keeps id 2, so in
    // single choice a caller has to take the new value from a callback.
    s.selector->tap(2);
    EXPECT_EQ(s.reports, QList<QList<int>>({{3}}));
    EXPECT_EQ(s.idNameReports, QList<QList<int>>({{3}}));
    EXPECT_EQ(ids(*s.selection), QList<int>({2})) << "single choice replaces, not edits";
    zara::test::click(s.selector->doneButton());
    EXPECT_EQ(s.reports, QList<QList<int>>({{3}, {3}})) << "Done reports again";
    EXPECT_EQ(s.stage.routeCount(), 2) << "closed once";
}

TEST(SearchSelector, MultipleChoiceEditsTheCallersListAndCancelUndoesNothing)
{
    // The list starts as {1}, becomes {1, 3} when tap(2) appends id 3, and {3} when tap(0) takes
    // id 1 out. Each report is the whole list after the tap, not the difference.
    SelectorSheet s(kCities, true, {kCities[0]});
    EXPECT_EQ(s.selector->counterLabel()->text(), "Đã chọn 1 / 6");
    s.selector->tap(2);
    s.selector->tap(0); // selected: removed
    EXPECT_EQ(s.reports, QList<QList<int>>({{1, 3}, {3}}));
    EXPECT_EQ(ids(*s.selection), QList<int>({3})) << "the caller's own list";
    s.type("zzzz");
    EXPECT_EQ(s.selector->counterLabel()->text(), "Đã chọn 1 / 6") << "counts all options";
    // Edits reach the caller's list at each tap, so Cancel has nothing held back to drop. A caller
    // who wants to revert has to keep a copy.
    zara::test::click(s.selector->cancelButton());
    EXPECT_EQ(s.reports.size(), 2) << "Cancel reports nothing";
    EXPECT_EQ(ids(*s.selection), QList<int>({3})) << "and undoes nothing";
    EXPECT_EQ(s.stage.routeCount(), 2);
}

TEST(SearchSelector, EmptyOptionsAndRowTexts)
{
    {
        SheetStage stage;
        // This constructor takes sy before sx, the reverse of openSheet.
        auto *selector = new SearchSelector(unitSy(), unitSx(), {});
        stage.navigator->push(new ModalSheetRoute(selector, {}));
        zara::test::spin(10);
        EXPECT_FALSE(selector->searchField()->isVisible());
        EXPECT_EQ(selector->emptyView()->messageLabel()->text(), "Không có sự lựa chọn nào");
    }
    for (const auto language : {QLocale::Vietnamese, QLocale::English}) {
        SheetStage stage(language);
        auto *selector = new SearchSelector(unitSy(), unitSx(), {});
        stage.navigator->push(new ModalSheetRoute(selector, {}));
        const bool vi = language == QLocale::Vietnamese;
        EXPECT_EQ(selector->rowText(option(7, "x", "Paid", "Đã trả")), vi ? "Đã trả" : "Paid");
        // An empty Vietnamese text sends the row to the form with the id in both languages, even
        // in English, where "New" is available.
        EXPECT_EQ(selector->rowText(option(8, "Mới", "New", "")),
                  "8-" + zara::toText(option(8, "Mới", "New", "")));
    }
}

TEST(DropDownMultiSelect, ChangesTheOwnersListInTickingOrderAndEveryOpenInstanceRedraws)
{
    const QStringList options = {"Đỏ", "Xanh", "Vàng", "Tím"};
    auto chosen = std::make_shared<QList<QString>>();
    // Declared before window, so it outlives the drop-downs that write to it by reference.
    QList<QList<QString>> changes;
    auto make = [&](std::shared_ptr<QList<QString>> list) {
        DropDownMultiSelect<QString>::Options o;
        o.options = options;
        o.selectedValues = std::move(list);
        o.displayText = [](const QString &s) { return s; };
        o.onChanged = [&](const QList<QString> &l) { changes << l; };
        o.looks.whenEmpty = QStringLiteral("Chọn màu");
        return new DropDownMultiSelect<QString>(o);
    };
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = make(chosen);
    auto *sameList = make(chosen);
    auto *own = make(std::make_shared<QList<QString>>(QList<QString>{"Tím"}));
    layout->addWidget(first);
    layout->addWidget(sameList);
    layout->addWidget(own);
    window.show();
    EXPECT_EQ(first->summary(), "Chọn màu");
    EXPECT_TRUE(first->summaryShowsHint());

    // Opened before the ticks and left open, so its rows have to follow changes made through
    // first. This needs openMenu to return without waiting for the menu to close.
    sameList->openMenu();
    // Ticks Vàng, Đỏ and Xanh, then unticks Đỏ. That leaves Vàng, Xanh, whereas the order of the
    // options would give Xanh, Vàng.
    first->setChosen(2, true);
    first->setChosen(0, true);
    first->setChosen(1, true);
    first->setChosen(0, false);
    EXPECT_EQ(*chosen, QList<QString>({"Vàng", "Xanh"})) << "the owner's list, ticking order";
    // All the drop-downs write to changes, so 4 also shows that sameList redrew without reporting
    // anything itself.
    EXPECT_EQ(changes.size(), 4);
    EXPECT_EQ(first->summary(), "Vàng, Xanh");
    EXPECT_EQ(sameList->summary(), "Vàng, Xanh");
    EXPECT_TRUE(sameList->rowTicked(2)) << "the open menu of another drop-down redrew";
    EXPECT_FALSE(sameList->rowTicked(0));
    EXPECT_EQ(own->summary(), "Tím") << "its own choice stays its own";
    own->openMenu();
    EXPECT_TRUE(own->rowTicked(3)) << "chosen before the menu opened: shown ticked";
}

TEST(SearchSelector2, SelectedUsersComeFirstAfterASearchAndTapsKeepTheirPlace)
{
    const QList<ChatUserSuggested> users = {
        {11, "Nguyễn Văn An", "an.nv", ""},
        {12, "Trần Thị Bình", "binh.tt", ""},
        {13, "Lê Văn Cường", "cuong.lv", ""},
    };
    // User 13 is last in the options but selected, so the opening order is 13, 11, 12.
    auto selection = std::make_shared<QList<ChatUserSuggested>>(QList{users[2]});
    QList<int> reported;
    SheetStage stage;
    auto *selector = new SearchSelector2(unitSy(), unitSx(), users, selection,
                                         [&](const QList<ChatUserSuggested> &s) {
                                             reported.clear();
                                             for (const auto &u : s)
                                                 reported << u.id;
                                         });
    stage.navigator->push(new ModalSheetRoute(selector, {}));
    ASSERT_TRUE(zara::test::waitUntil([&] { return selector->shown().size() == 3; }));
    auto shownIds = [&] {
        QList<int> out;
        for (const auto &u : selector->shown())
            out << u.id;
        return out;
    };
    EXPECT_EQ(shownIds(), QList<int>({13, 11, 12}));
    EXPECT_EQ(selector->counterLabel()->text(), "Đã chọn 1 / 3");
    // The index counts rows as shown, not as given: row 2 is user 12, although users[2] is user
    // 13.
    selector->tap(2); // Bình
    EXPECT_EQ(reported, QList<int>({13, 12}));
    EXPECT_EQ(shownIds(), QList<int>({13, 11, 12})) << "a tapped user keeps its place";
    // Without accents "van" matches users 11 and 13, and 13 leads because it is selected.
    selector->searchField()->lineEdit()->setText("van");
    EXPECT_EQ(shownIds(), QList<int>({13, 11})) << "selected first after a search";
    selector->searchField()->lineEdit()->setText("12");
    EXPECT_EQ(shownIds(), QList<int>({12})) << "the user id finds the user";
    // The search leaves one row, so index 0 is user 12. The tap deselects that user and the shared
    // list goes from {13, 12} back to {13}.
    selector->tap(0);
    EXPECT_EQ(*selection, QList<ChatUserSuggested>({users[2]})) << "changed in place";
}
