// Renders every sheet of the kit, the selectors and the QR scanner page to PNG files for a
// person to look at, beside the kit's other screenshots: <build>/tests/ui_screenshots/*.png (or
// the folder named by ZARA_SCREENSHOT_DIR).

#include "data/models/id_name.h"
#include "fake_speech_recognizer.h"
#include "manual_ui_clock.h"
#include "sheet_test_stage.h"
#include "support/screenshots.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/my_icon_circle_button.h"
#include "ui/camera/camera_sheet.h"
#include "ui/navigation/page_route.h"
#include "ui/qr/qr_code_scanner.h"
#include "ui/selectors/drop_down_multi_select.h"
#include "ui/selectors/search_selector.h"
#include "ui/selectors/search_selector2.h"
#include "ui/sheets/bottom_sheet_body.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/sheets/my_bottom_sheet.h"
#include "ui/sheets/my_draggable_scrollable_sheet.h"
#include "ui/sheets/show_app_bottom_sheet.h"
#include "ui/speech/my_speech_to_text.h"
#include "ui/text_fields/search_text_field.h"
#include "ui/theme/app_fonts.h"
#include "ui_test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::SheetStage;
using zara::test::unitSx;
using zara::test::unitSy;

namespace {

QImage shootStage(SheetStage &stage, const QString &name)
{
    return zara::test::saveScreenshot(&stage.window, name, 40);
}

// The last option leaves both translations empty, so the pictures also include a row that has only
// a name to go by.
const QList<IdName> kOptions = {
    {1, "Hà Nội", "Hanoi", "Hà Nội"},
    {2, "Hồ Chí Minh", "Ho Chi Minh City", "Thành phố Hồ Chí Minh"},
    {3, "Đà Nẵng", "Da Nang", "Đà Nẵng"},
    {4, "Hải Phòng", "Hai Phong", "Hải Phòng"},
    {5, "Cần Thơ", "Can Tho", "Cần Thơ"},
    {6, "Nha Trang", "", ""},
};

class SheetScreenshots : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no pictures are saved with
    // a substitute font.
    void SetUp() override { ASSERT_TRUE(AppFonts::load()) << "Inter (fonts-inter) is needed"; }
};

} // namespace

TEST_F(SheetScreenshots, KitSheets)
{
    // The test keeps its own pointer to the recogniser, because the listening shot has to feed it
    // words after the sheet has opened.
    auto fake = std::make_shared<zara::test::FakeSpeechRecognizer>();
    MySpeechToText::setSpeechService(fake);
    const auto sx = unitSx();
    const auto sy = unitSy();
    // Each shot names a text the open sheet shows.
    struct Shot
    {
        QString name;
        std::function<void(SheetStage &)> open;
        // Part of a text is enough, such as "Đã chọn 2" for a counter that goes on with the total.
        // Shots that leave this out get an empty string and are checked by their route count
        // instead.
        QString seen;
    };
    const Shot shots[] = {
        {"sheet_confirmation",
         [&](SheetStage &s) {
             MyBottomSheet::showConfirmation(s.page, "Khách hàng sẽ bị xoá khỏi danh sách.", {}, {},
                                             sx, sy, "Xoá khách hàng?");
         },
         "Xoá khách hàng?"},
        {"sheet_confirmation_v2",
         [&](SheetStage &s) {
             MyBottomSheet::showConfirmationV2(s.page, "Lưu tên đăng nhập và mật khẩu cho lần sau?",
                                               {}, {}, "Lưu tài khoản?");
         },
         "Lưu tài khoản?"},
        {"sheet_alert",
         [&](SheetStage &s) {
             MyBottomSheet::showAlert(s.page, "Phiếu đã được gửi tới bộ phận chăm sóc.",
                                      QString::fromLatin1(KitAssets::checkCircle), sx, sy,
                                      "Gửi thành công");
         },
         "Gửi thành công"},
        {"sheet_speech_idle",
         [&](SheetStage &s) { MySpeechToText::openSheet(s.page, "", {}, sx, sy); }},
        {"sheet_speech_listening",
         [&](SheetStage &s) {
             // The main button is clicked before the fake speaks. The phrase it says is the text
             // looked for afterwards, so a sheet that stayed idle would fail the check.
             auto *route = MySpeechToText::openSheet(s.page, "Ghi chú:", {}, sx, sy);
             auto *speech = route->content()->findChild<MySpeechToText *>();
             zara::test::spin(10);
             zara::test::click(speech->mainButton());
             fake->say("Khách hẹn gọi lại vào chiều mai", false);
         },
         "Khách hẹn gọi lại vào chiều mai"},
        {"sheet_camera_none", [&](SheetStage &s) { Camera::openSheet(s.page, sx, sy); }},
        {"sheet_bottom_sheet_body",
         [&](SheetStage &s) {
             auto *field = new SearchTextField(sy, sx, {.hint = "Mã công ty"});
             showAppBottomSheet(s.page, new BottomSheetBody("Nhập mã công ty", field));
         },
         "Nhập mã công ty"},
        {"sheet_search_selector_single",
         [&](SheetStage &s) {
             // The list is created in the call and no one else holds it; the shared pointer is
             // what keeps it alive for the open sheet.
             SearchSelector::openSheet(s.page, kOptions, {},
                                       std::make_shared<QList<IdName>>(QList{kOptions[1]}), sx, sy);
         },
         "Nhập từ khoá tìm kiếm"},
        {"sheet_search_selector_multiple",
         [&](SheetStage &s) {
             auto *route = SearchSelector::openSheet(
                 s.page, kOptions, {},
                 std::make_shared<QList<IdName>>(QList{kOptions[0], kOptions[2]}), sx, sy, true);
             auto *sheet = qobject_cast<MyDraggableScrollableSheet *>(route->content());
             // The selector is looked up only once the sheet has measured itself, since findChild
             // may find none before that.
             zara::test::waitUntil([&] { return sheet->isMeasured(); });
             zara::test::spin(20);
             // "ha" filters out Đà Nẵng, one of the two selected options. The counter is still
             // expected to say 2, because it counts picks and not the rows left by the search.
             sheet->findChild<SearchSelector *>()->searchField()->lineEdit()->setText("ha");
         },
         "Đã chọn 2"},
        {"search_selector2",
         [&](SheetStage &s) {
             // The second user is selected, so this picture shows a list whose order differs from
             // the one given here: 12 comes before 11 and 13.
             const QList<ChatUserSuggested> users = {{11, "Nguyễn Văn An", "an.nv", ""},
                                                     {12, "Trần Thị Bình", "binh.tt", ""},
                                                     {13, "Lê Văn Cường", "cuong.lv", ""}};
             showAppBottomSheet(
                 s.page, new SearchSelector2(
                             sy, sx, users,
                             std::make_shared<QList<ChatUserSuggested>>(QList{users[1]}), {}));
         },
         "Đã chọn 1 / 3"},
        {"sheet_search_selector_empty",
         [&](SheetStage &s) { SearchSelector::openSheet(s.page, {}, {}, {}, sx, sy); }},
    };
    for (const Shot &shot : shots) {
        // A new stage for each shot puts every sheet directly over a fresh home page, with nothing
        // left from the shot before.
        SheetStage stage(QLocale::Vietnamese, {720, 900});
        shot.open(stage);
        // Saved before the check, so a shot that fails still leaves a picture to look at.
        shootStage(stage, shot.name);
        // Two routes are the home page and the sheet. This proves that something opened but not
        // what it shows, which is why shots with a known text use the stronger check below.
        if (shot.seen.isEmpty())
            EXPECT_EQ(stage.routeCount(), 2) << "the sheet is open: " << shot.name.toStdString();
        else
            EXPECT_TRUE(zara::test::showsText(&stage.window, shot.seen))
                << shot.name.toStdString() << " shows "
                << zara::test::visibleTexts(&stage.window).join(" | ").toStdString();
    }
    // The service is shared by the whole process, so the fake must not stay behind for later
    // tests. The checks in the loop are non-fatal, so a failing shot does not keep this line from
    // running.
    MySpeechToText::setSpeechService(nullptr);
}

// Each block closes its stage before the next one opens. The stage's destructor resets
// process-wide switches, so overlapping stages would change settings under each other.
TEST_F(SheetScreenshots, SelectorInEnglishAndMultiSelectAndScanner)
{
    {
        SheetStage stage(QLocale::English, {720, 900});
        // Opened for multiple choice with a null selection list, so the picture starts with
        // nothing selected.
        SearchSelector::openSheet(stage.page, kOptions, {}, {}, unitSx(), unitSy(), true);
        shootStage(stage, "sheet_search_selector_english");
        EXPECT_TRUE(zara::test::showsText(&stage.window, "Input search keywords"))
            << "the search hint reads in English: "
            << zara::test::visibleTexts(&stage.window).join(" | ").toStdString();
    }
    {
        SheetStage stage(QLocale::Vietnamese, {420, 160});
        auto chosen = std::make_shared<QList<QString>>(QList<QString>{"Đỏ", "Vàng"});
        DropDownMultiSelect<QString>::Options o;
        o.options = {"Đỏ", "Xanh", "Vàng"};
        o.selectedValues = chosen;
        o.displayText = [](const QString &s) { return s; };
        o.looks.whenEmpty = "Chọn màu";
        // Weight and colour differ between the two styles, so the picture tells a real choice from
        // the hint.
        o.looks.selectedStyle = {AppFonts::inter(16, 500), Qt::black};
        o.looks.hintStyle = {AppFonts::inter(16), Qt::gray};
        auto *page = new QWidget;
        page->setAutoFillBackground(true);
        auto *column = new QVBoxLayout(page);
        auto *filled = new DropDownMultiSelect<QString>(o);
        column->addWidget(filled);
        // Only the list is swapped before o is used again. With the old pointer both drop-downs
        // would show Đỏ, Vàng; the checks below also confirm that the first one kept its own list.
        o.selectedValues = std::make_shared<QList<QString>>();
        auto *empty = new DropDownMultiSelect<QString>(o);
        column->addWidget(empty);
        stage.navigator->push(new PageRoute(page));
        shootStage(stage, "multi_select_drop_down");
        // These read the summaries from the widgets, so they hold even if the narrow window cuts
        // the drawn text short.
        EXPECT_EQ(empty->summary(), "Chọn màu") << "the empty one shows its hint";
        EXPECT_EQ(filled->summary(), "Đỏ, Vàng");
    }
    {
        SheetStage stage(QLocale::Vietnamese, {720, 900});
        // With the camera turned off the picture does not depend on a device being present.
        stage.navigator->push(new PageRoute(new QrCodeScanner({.useCamera = false})));
        shootStage(stage, "qr_code_scanner");
        EXPECT_EQ(stage.routeCount(), 2) << "the scanner page is open";
    }
    {
        SheetStage stage(QLocale::Vietnamese, {720, 900});
        // The dialog is a route like the sheets, so home plus dialog makes 2.
        QrCodeScanner::showFailureDialog(stage.page);
        shootStage(stage, "qr_failure_dialog");
        EXPECT_EQ(stage.routeCount(), 2) << "the failure dialog is open";
    }
}
