/*
 * Opens the app's bottom sheets on a SheetStage and drives them with clicks, keys, drags and
 * events. The stage's navigator starts with one page, so over that page a route count of 2 means
 * the sheet is open and 1 that it has closed. Kit sheets are nested: the route's content is a
 * KitSheetFrame, and the frame's own content is the body with the labels and buttons. The speech
 * service, the keyboard inset, the Qt message handler and the largest sheet size are shared by the
 * whole process, so a value set in one test can reach the next.
 */
#include "data/models/id_name.h"
#include "fake_speech_recognizer.h"
#include "platform/device/app_settings_opener.h"
#include "sheet_test_stage.h"
#include "ui/buttons/box_button.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/buttons/solid_button_widget.h"
#include "ui/camera/camera_sheet.h"
#include "ui/navigation/page_route.h"
#include "ui/scaffold/error_view.h"
#include "ui/selectors/search_selector.h"
#include "ui/sheets/bottom_sheet_body.h"
#include "ui/sheets/confirmation.h"
#include "ui/sheets/confirmation_v2.h"
#include "ui/sheets/kit_sheet_frame.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/sheets/my_bottom_sheet.h"
#include "ui/sheets/my_draggable_scrollable_sheet.h"
#include "ui/sheets/show_app_bottom_sheet.h"
#include "ui/speech/my_speech_to_text.h"
#include "ui_test_support.h"

#include <QEvent>
#include <QLabel>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::SheetStage;
using zara::test::unitSx;
using zara::test::unitSy;

namespace {

// A content of a fixed preferred height.
class Block final : public QWidget
{
public:
    explicit Block(int height)
        : m_height(height)
    {
        // The Preferred policy lets a layout make the block smaller than its hint, which is how a
        // block of 2000 can end up 750 high in the height limit test.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override { return {200, m_height}; }

private:
    int m_height;
};

QWidget *sheetView(ModalSheetRoute *route)
{
    return route->view();
}

// A click near the top left corner of the route's view, on whatever lies there.
void tapBarrier(ModalSheetRoute *route)
{
    QWidget *view = sheetView(route);
    // The click goes to whichever widget really lies at that point, so anything covering the
    // barrier would receive it instead. The point is then mapped into that widget's own
    // coordinates.
    QWidget *target = zara::test::widgetAt(view, QPoint(10, 10));
    zara::test::click(target, target->mapFrom(view, QPoint(10, 10)));
}

} // namespace

TEST(MyBottomSheet, KitFramesHaveTheirPaddingsBarrierAndCloseOnBarrierAndBack)
{
    // The speech case takes its recogniser from this process-wide setting, so the fake has to be
    // in place before the sheet opens. The last line of the test sets it back to null.
    auto fake = std::make_shared<zara::test::FakeSpeechRecognizer>();
    MySpeechToText::setSpeechService(fake);
    const auto sx = unitSx();
    const auto sy = unitSy();
    // One way to open a kit sheet and the paddings expected of it. The side paddings are 20 units
    // in every case, so only top and bottom are listed.
    struct Case
    {
        const char *what;
        std::function<ModalSheetRoute *(QWidget *)> open;
        double top;    // units
        double bottom; // units, plus 75 pixels
    };
    const Case cases[] = {
        {"confirmation",
         [&](QWidget *c) {
             return MyBottomSheet::showConfirmation(c, "Xoá khách hàng?", {}, {}, sx, sy, "Xoá");
         },
         8, 8},
        {"alert",
         [&](QWidget *c) {
             return MyBottomSheet::showAlert(c, "Đã gửi", "assets/svgs/check_circle.svg", sx, sy,
                                             "Thông báo");
         },
         8, 20},
        {"speech", [&](QWidget *c) { return MySpeechToText::openSheet(c, "", {}, sx, sy); }, 20,
         20},
        {"member reactions",
         [&](QWidget *c) { return MyBottomSheet::showMemberReact(c, new Block(100), sx, sy); }, 8,
         20},
    };
    for (const Case &c : cases) {
        for (const bool byEscape : {false, true}) {
            // A new stage for each pass, so that a count of 1 at the end can only mean that this
            // pass closed its own sheet.
            SheetStage stage;
            ModalSheetRoute *route = c.open(stage.page);
            ASSERT_TRUE(route) << c.what;
            // An alpha of 51 out of 255 is black at 20 %.
            EXPECT_EQ(route->options().barrierColor, QColor(0, 0, 0, 51)) << c.what;
            auto *frame = qobject_cast<KitSheetFrame *>(route->content());
            ASSERT_TRUE(frame) << c.what;
            // The order is left, top, right, bottom. The 75 is added after the conversion to
            // pixels, so it does not scale: the confirmation gets px(sy(8)) + 75 and not
            // px(sy(83)).
            EXPECT_EQ(frame->layout()->contentsMargins(),
                      QMargins(px(sx(20)), px(sy(c.top)), px(sx(20)), px(sy(c.bottom)) + 75))
                << c.what;
            EXPECT_DOUBLE_EQ(frame->topRadius(), sy(10)) << c.what;
            // QRect::bottom() is top + height - 1, so a card ending flush with a view 900 pixels
            // high reports 899.
            EXPECT_EQ(frame->geometry().bottom(), sheetView(route)->height() - 1)
                << c.what << ": the card sits at the bottom";
            ASSERT_EQ(stage.routeCount(), 2);
            if (byEscape)
                zara::test::keyClick(sheetView(route), Qt::Key_Escape);
            else
                tapBarrier(route);
            EXPECT_EQ(stage.routeCount(), 1) << c.what << (byEscape ? " by Escape" : " by tap");
        }
    }
    MySpeechToText::setSpeechService(nullptr);
}

TEST(MyBottomSheet, ConfirmationV2RefusesBackAndBarrierAndOnlyItsCallbacksClose)
{
    SheetStage stage;
    int accepted = 0;
    // Only the reject callback pops the navigator, while accept merely counts. This tells a sheet
    // that closes itself on a button from one that leaves closing to its caller.
    ModalSheetRoute *route = MyBottomSheet::showConfirmationV2(
        stage.page, "Bạn có muốn lưu tài khoản?", [&] { ++accepted; },
        [&] { stage.navigator->pop(); }, "Lưu tài khoản?");
    auto *frame = qobject_cast<KitSheetFrame *>(route->content());
    ASSERT_TRUE(frame);
    // This kind is opened without unit functions, so its paddings and radius are plain pixels.
    EXPECT_EQ(frame->layout()->contentsMargins(), QMargins(24, 24, 24, 16));
    EXPECT_EQ(frame->topRadius(), 24);
    tapBarrier(route);
    zara::test::keyClick(sheetView(route), Qt::Key_Escape);
    auto *content = qobject_cast<ConfirmationV2 *>(frame->content());
    ASSERT_TRUE(content);
    // rgb() gives the alpha as FF whatever the colour holds, so only red, green and blue are
    // compared.
    EXPECT_EQ(content->messageLabel()->palette().color(QPalette::WindowText).rgb(), 0xFF898686u);
    zara::test::click(content->acceptButton());
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(stage.routeCount(), 2) << "neither back, barrier nor accept closed it";
    zara::test::click(content->rejectButton());
    EXPECT_EQ(stage.routeCount(), 1) << "the caller's reject closed it";
}

TEST(Confirmation, DefaultTextsFollowTheKitLanguageAndButtonsLeaveItOpen)
{
    for (const auto language : {QLocale::Vietnamese, QLocale::English}) {
        SheetStage stage(language);
        int accepted = 0;
        int rejected = 0;
        // No button labels are passed, so the defaults of the stage's language apply. Both
        // callbacks only count, which makes the final count of 2 routes proof that the buttons pop
        // nothing themselves.
        ModalSheetRoute *route = MyBottomSheet::showConfirmation(
            stage.page, "Thông điệp", [&] { ++accepted; }, [&] { ++rejected; }, unitSx(), unitSy(),
            "Tiêu đề");
        auto *confirmation = qobject_cast<Confirmation *>(
            qobject_cast<KitSheetFrame *>(route->content())->content());
        ASSERT_TRUE(confirmation);
        const bool vi = language == QLocale::Vietnamese;
        EXPECT_EQ(confirmation->acceptButton()->options().label, vi ? "Đồng ý" : "Accept");
        EXPECT_EQ(confirmation->rejectButton()->options().label, vi ? "Từ chối" : "Reject");
        EXPECT_TRUE(confirmation->messageLabel()->font().italic());
        zara::test::click(confirmation->acceptButton());
        zara::test::click(confirmation->rejectButton());
        EXPECT_EQ(accepted, 1);
        EXPECT_EQ(rejected, 1);
        EXPECT_EQ(stage.routeCount(), 2);
    }
    SheetStage stage;
    ModalSheetRoute *named =
        MyBottomSheet::showConfirmation(stage.page, "m", {}, {}, unitSx(), unitSy(), "t",
                                        QStringLiteral("Xoá"), QStringLiteral("Giữ lại"));
    auto *confirmation =
        qobject_cast<Confirmation *>(qobject_cast<KitSheetFrame *>(named->content())->content());
    EXPECT_EQ(confirmation->acceptButton()->options().label, "Xoá");
    EXPECT_EQ(confirmation->rejectButton()->options().label, "Giữ lại");
}

TEST(Confirmation, BothKindsCloseOnceWhenTheLanguageChanges)
{
    for (const bool second : {false, true}) {
        SheetStage stage;
        // The second page makes a double pop visible: the stack is page, second page, sheet, and a
        // sheet that popped twice would leave 1 route instead of 2.
        stage.navigator->push(new PageRoute(new QLabel(QStringLiteral("second page"))));
        ModalSheetRoute *route =
            second ? MyBottomSheet::showConfirmationV2(stage.page, "m", {}, {}, "t")
                   : MyBottomSheet::showConfirmation(stage.navigator->topRoute()->view(), "m", {},
                                                     {}, unitSx(), unitSy(), "t");
        QWidget *content = qobject_cast<KitSheetFrame *>(route->content())->content();
        ASSERT_EQ(stage.routeCount(), 3);
        QEvent change(QEvent::LanguageChange);
        // The event goes straight to the body, without installing a translator. It is sent again
        // after the pop, so the body must still exist once its route has left the stack.
        QApplication::sendEvent(content, &change);
        EXPECT_EQ(stage.routeCount(), 2) << (second ? "V2" : "first kind");
        QApplication::sendEvent(content, &change);
        EXPECT_EQ(stage.routeCount(), 2) << "a second change pops nothing more";
    }
}

TEST(ShowAppBottomSheet, ContentIsLimitedToFiveSixthsAndLiftedAboveTheKeyboard)
{
    struct Case
    {
        int keyboard;
        int preferred;
        int height; // expected
    };
    // The limit is five sixths of the 900 pixel window, 750, less the keyboard: 750 - 300 = 450.
    // Content that wants less keeps its own height, as the blocks of 300 and 100 do.
    const Case cases[] = {{0, 2000, 750}, {0, 300, 300}, {300, 2000, 450}, {300, 100, 100}};
    for (const Case &c : cases) {
        SheetStage stage(QLocale::Vietnamese, {800, 900});
        KeyboardInset::setHeight(c.keyboard);
        auto *content = new Block(c.preferred);
        showAppBottomSheet(stage.page, content);
        zara::test::spin(10);
        EXPECT_EQ(content->height(), c.height) << c.keyboard << " " << c.preferred;
        // bottom() + 1 is the edge just below the content: 900 without a keyboard, 600 with one of
        // 300.
        EXPECT_EQ(content->geometry().bottom() + 1, 900 - c.keyboard);
    }
}

TEST(BottomSheetBody, CloseIconPopsTheSheet)
{
    SheetStage stage;
    auto *body = new BottomSheetBody(QStringLiteral("Nhập mã công ty"), new Block(120));
    showAppBottomSheet(stage.page, body);
    ASSERT_EQ(stage.routeCount(), 2);
    // The body was given no close callback, so its icon has to reach the navigator by itself.
    zara::test::click(body->closeButton());
    EXPECT_EQ(stage.routeCount(), 1);
}

TEST(MyDraggableScrollableSheet, SelectorSheetClosesOnceAtATenthAndByItsTapArea)
{
    const QList<IdName> options = {{1, "Hà Nội", "", ""}, {2, "Huế", "", ""}};
    enum class Way { extent, drag, tapArea };
    for (const Way way : {Way::extent, Way::drag, Way::tapArea}) {
        SheetStage stage;
        stage.navigator->push(new PageRoute(new QLabel(QStringLiteral("second page"))));
        ModalSheetRoute *route = SearchSelector::openSheet(
            stage.navigator->topRoute()->view(), options, {}, nullptr, unitSx(), unitSy());
        auto *sheet = qobject_cast<MyDraggableScrollableSheet *>(route->content());
        ASSERT_TRUE(sheet);
        // The height exists only after a measurement made while the event loop runs, and
        // sheetHeight() is dereferenced right below.
        ASSERT_TRUE(zara::test::waitUntil([&] { return sheet->isMeasured(); }));
        EXPECT_EQ(*sheet->sheetHeight(), 720) << "80 % of the window";
        EXPECT_EQ(sheet->tapArea()->height(), 900 - 720);
        ASSERT_EQ(stage.routeCount(), 3);
        if (way == Way::tapArea) {
            tapBarrier(route); // the tap area lies where the barrier would be
            EXPECT_EQ(stage.routeCount(), 2);
            continue;
        }
        if (way == Way::extent) {
            sheet->setExtent(0.5);
            EXPECT_EQ(stage.routeCount(), 3);
            // The extent is a share of the sheet's full height, and a tenth is already low enough
            // to close: 0.5 keeps the sheet, 0.1 pops it. The later drop to 0.0 must not take the
            // second page along.
            sheet->setExtent(0.1);
            EXPECT_EQ(stage.routeCount(), 2);
            EXPECT_TRUE(sheet->isClosing());
            sheet->setExtent(0.0);
            EXPECT_EQ(stage.routeCount(), 2) << "closed once";
        } else {
            QWidget *box = sheet->sheet();
            // Both moves are counted from this point, 4 pixels below the top of the sheet. Down
            // 300 leaves 420 of 720, about 58 %; down 700 leaves 20 of 720, about 3 %.
            const QPoint start(box->width() / 2, 4);
            zara::test::sendMouse(box, QEvent::MouseButtonPress, start);
            zara::test::sendMouse(box, QEvent::MouseMove, start + QPoint(0, 300), Qt::LeftButton);
            EXPECT_EQ(stage.routeCount(), 3) << "dragged to 58 %";
            zara::test::sendMouse(box, QEvent::MouseMove, start + QPoint(0, 700), Qt::LeftButton);
            EXPECT_EQ(stage.routeCount(), 2) << "dragged below a tenth";
        }
    }
}

TEST(MyDraggableScrollableSheet, MeasuresOnceWithTheKeyboardAndKeepsItsHeight)
{
    SheetStage stage;
    // The keyboard is up before the sheet is pushed, so the single measurement takes place with
    // it.
    KeyboardInset::setHeight(300);
    auto *sheet = new MyDraggableScrollableSheet(
        MyDraggableScrollableSheetSize::large, true,
        [](QWidget *, ScrollController *, std::function<void()>) { return new Block(200); });
    ModalSheetRoute::Options options;
    options.fill = true;
    options.dismissible = false;
    options.draggable = false;
    stage.navigator->push(new ModalSheetRoute(sheet, options));
    ASSERT_TRUE(zara::test::waitUntil([&] { return sheet->isMeasured(); }));
    EXPECT_EQ(*sheet->sheetHeight(), 200);
    // This comes to 475: the window less the keyboard and the sheet, plus 75 pixels.
    EXPECT_EQ(sheet->tapArea()->height(), 900 - 300 - 200 + 75) << "room for the keyboard";
    KeyboardInset::setHeight(0);
    stage.window.resize(800, 700);
    zara::test::spin(10);
    EXPECT_EQ(*sheet->sheetHeight(), 200) << "kept when the keyboard goes";
    // 80 % of the window would now be 560, yet the answer stays 720, which is 80 % of 900. The
    // value belongs to the process and not to this sheet, so a test measuring first in a window of
    // another height would change it here.
    EXPECT_EQ(MyDraggableScrollableSheet::maxSizeLargeBottomSheet(sheet), 720)
        << "measured once per run";
}

TEST(Camera, NoCameraShowsTheNoticeAndSettingLeavesTheSheetOpen)
{
    // Counts the requests, so that the click on the button opens no system settings during the
    // test.
    struct CountingOpener : AppSettingsOpener
    {
        int opened = 0;
        void openAppSettings() override { ++opened; }
    };
    auto opener = std::make_shared<CountingOpener>();
    SheetStage stage;
    // Static because a message handler is a plain function pointer: the lambda can capture
    // nothing, but it can use a static. The list outlives the test, so it is cleared in case the
    // test is repeated in the same process.
    static QStringList messages;
    messages.clear();
    const auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &m) { messages << m; });
    // The empty list is passed in so that the result does not depend on the cameras of the machine
    // running the test.
    auto *camera =
        new Camera(unitSy(), unitSx(), {.cameras = QList<CameraInfo>{}, .settings = opener});
    showAppBottomSheet(stage.page, camera);
    ASSERT_TRUE(camera->noCameraView()) << "the notice from the first frame on";
    // Start-up writes its log lines while the loop runs. The former handler returns right
    // afterwards, so later messages are no longer collected.
    zara::test::spin(20);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(camera->noCamera());
    EXPECT_TRUE(messages.contains("Initializing camera. Current index: 0"));
    EXPECT_TRUE(messages.contains("Available cameras: 0"));
    EXPECT_TRUE(messages.contains("No cameras available"));
    EXPECT_EQ(camera->noCameraView()->titleLabel()->text(), "Không tìm thấy camera");
    EXPECT_EQ(camera->settingButton()->options().label, "Cài đặt");
    zara::test::click(camera->settingButton());
    EXPECT_EQ(opener->opened, 1);
    EXPECT_EQ(stage.routeCount(), 2);

    // The launcher: a white card with top corners of 10 units, the standard barrier, no padding.
    ModalSheetRoute *route = Camera::openSheet(stage.page, unitSx(), unitSy());
    // fromRgba keeps the alpha, here 138 of 255 or about 54 %, whereas building a QColor directly
    // from the number would drop it. This barrier is darker than the 20 % one of the other kit
    // sheets.
    EXPECT_EQ(route->options().barrierColor, QColor::fromRgba(0x8A000000));
    auto *frame = qobject_cast<KitSheetFrame *>(route->content());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->layout()->contentsMargins(), QMargins());
    EXPECT_DOUBLE_EQ(frame->topRadius(), unitSy()(10));
}
