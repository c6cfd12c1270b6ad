// Renders every control of the kit and one scaffold to PNG files for a person to look at:
// <build>/tests/ui_screenshots/*.png (or the folder named by ZARA_SCREENSHOT_DIR).

#include "manual_ui_clock.h"
#include "support/async.h"
#include "support/screenshots.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/box_button.h"
#include "ui/buttons/icon_label_button.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/buttons/my_icon_circle_button.h"
#include "ui/buttons/my_icon_image_circle_button.h"
#include "ui/buttons/same_color_icon_button.h"
#include "ui/buttons/same_color_icon_button_second.h"
#include "ui/buttons/solid_button_widget.h"
#include "ui/call_buttons/incoming_button.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/dialogs/dialog_body.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/dialogs/error_dialog.h"
#include "ui/dialogs/loading_dialog.h"
#include "ui/dialogs/my_dialog.h"
#include "ui/dialogs/show_app_dialog.h"
#include "ui/dialogs/success_dialog.h"
#include "ui/forms/normal_text_field.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/pickers/date_wheel_sheet.h"
#include "ui/pickers/file_dialog_port.h"
#include "ui/pickers/files_and_images_picker.h"
#include "ui/scaffold/error_view.h"
#include "ui/scaffold/my_scaffold.h"
#include "ui/sizing/shadow_container.h"
#include "ui/text/plain_label.h"
#include "ui/text_fields/custom_text_field.h"
#include "ui/text_fields/search_text_field.h"
#include "ui/text_fields/text_controller.h"
#include "ui/text_fields/text_field_widget.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"
#include "ui_test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::unitSx;
using zara::test::unitSy;

namespace {

// Lets layouts and relative builders settle, then saves the widget as <name>.png.
QImage shoot(QWidget *widget, const QString &name)
{
    return zara::test::saveScreenshot(widget, name, 30);
}

// A white board with a column (or row) of controls.
struct Board
{
    // Owns the layout and the controls added to it through Qt's parent links, so they go when the
    // board leaves its block.
    QWidget window;
    QBoxLayout *layout;

    explicit Board(bool row = false, QColor background = Qt::white)
    {
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, background);
        window.setPalette(palette);
        // Both branches are cast to the base class because the conditional operator needs one
        // common type, and pointers to the two layout classes don't convert to each other.
        layout = row ? static_cast<QBoxLayout *>(new QHBoxLayout(&window))
                     : static_cast<QBoxLayout *>(new QVBoxLayout(&window));
        layout->setContentsMargins(16, 16, 16, 16);
        layout->setSpacing(12);
    }

    // Without an alignment the control fills the width of its cell; with AlignLeft it keeps the
    // width it asks for, which shows a button at its natural size.
    void add(QWidget *w, Qt::Alignment alignment = {}) { layout->addWidget(w, 0, alignment); }

    QImage shoot(const QString &name)
    {
        // Fits the window to its controls first, so a picture holds the whole column. A window
        // with a fixed width keeps that width and only its height follows.
        window.adjustSize();
        window.show();
        // The leading colons are needed: inside this class the plain name would find the member,
        // which takes different arguments.
        return ::shoot(&window, name);
    }
};

// A window with the root navigator and a plain page, for dialogs and toasts.
struct Stage
{
    QWidget window;
    Navigator *navigator;
    // Set by the route callback, not by the constructor itself. Tests read it as soon as the stage
    // exists, so the navigator must have made its first route by then.
    QWidget *page;

    Stage()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        Navigator::Options options;
        // Answers each route request with a fresh plain page, whatever the settings say, and
        // points page at the newest one. It captures this, so the stage has to stay where it was
        // built.
        options.onGenerateRoute = [this](const RouteSettings &) {
            page = new PlainLabel(QStringLiteral("Trang chủ"));
            page->setAutoFillBackground(true);
            // The cast is needed because page is kept as a plain QWidget, which has no text
            // alignment; the object was made as a label just above.
            static_cast<QLabel *>(page)->setAlignment(Qt::AlignCenter);
            return new PageRoute(page);
        };
        navigator = new Navigator(options);
        layout->addWidget(navigator);
        // A fixed size keeps the pictures comparable between runs and gives dialogs a known area
        // to be centred in.
        window.resize(1024, 720);
        window.show();
    }
};

class Screenshots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, so no pictures are taken with a substitute
        // font.
        ASSERT_TRUE(AppFonts::load()) << "Inter (fonts-inter) must be installed";
        // Transitions would otherwise leave pages and dialogs half way in when the picture is
        // taken. The switch is static and outlives the test, so TearDown() puts it back.
        Navigator::setInstantTransitions(true);
        clock.advance(350); // busy dots caught mid-bounce
    }
    void TearDown() override
    {
        // Toast state is static too and is cleared after each test, so a toast from one can't turn
        // up in the next.
        MyToast::reset();
        Navigator::setInstantTransitions(false);
    }

    // Time in the controls moves when a test advances this clock, so a picture catches an
    // animation at a chosen moment rather than at a random one.
    zara::test::ManualUiClock clock;
};

} // namespace

TEST_F(Screenshots, Buttons)
{
    const QString icon = QString::fromLatin1(KitIcons::search);
    const QString picture = QString::fromLatin1(KitAssets::checkCircle);
    // The buttons get a handler that does nothing, as these boards are only looked at.
    auto tap = [] {};
    {
        Board board;
        // Kept in a variable because its position is needed below to sample its fill.
        auto *filled = new BoxButton(tap, unitSx(), unitSy(), {.label = "Tải lại"});
        board.add(filled, Qt::AlignLeft);
        board.add(new BoxButton(tap, unitSx(), unitSy(), {.label = "Tải lại", .enabled = false}),
                  Qt::AlignLeft);
        board.add(new BoxButton(tap, unitSx(), unitSy(), {.label = "Tải lại", .loading = true}),
                  Qt::AlignLeft);
        board.add(new BoxButton(tap, unitSx(), unitSy(), {.label = "Đăng xuất", .isDesktop = true}),
                  Qt::AlignLeft);
        board.add(new BoxButton(tap, unitSx(), unitSy(),
                                {.label = "Reload", .borderColor = QColor(Qt::black)}),
                  Qt::AlignLeft);
        board.add(new BoxButton(tap, unitSx(), unitSy(),
                                {.icon = QString::fromLatin1(KitIcons::refresh)}),
                  Qt::AlignLeft);
        const QImage image = board.shoot(QStringLiteral("box_button"));
        // Six pixels in from the left edge at half height is inside the button but clear of its
        // centred label. The point is mapped to the window because the picture covers the whole
        // window.
        const QPoint inside = filled->mapTo(&board.window, QPoint(6, filled->height() / 2));
        // A picture on a high density screen has more pixels than the window has units, so the
        // point is scaled by the ratio. At a ratio of 2, the point (30, 40) is read at (60, 80).
        EXPECT_EQ(image.pixelColor(inside * image.devicePixelRatio()).rgb(), 0xFFDD3326u)
            << "the filled button is red";
    }
    {
        Board board(true);
        board.add(new MyIconButton(unitSy(), {.icon = icon, .onTap = tap}));
        board.add(new MyIconButton(
            unitSy(),
            {.icon = icon, .type = MyIconButtonType::inkWell, .onTap = tap, .shadow = true}));
        board.add(new MyIconButton(unitSy(), {.icon = icon, .onTap = tap, .plain = true}));
        board.add(new MyIconButton(unitSy(), {.image = picture, .onTap = tap}));
        board.add(new MyIconButton(unitSy(), {.icon = icon, .onTap = tap, .loading = true}));
        board.shoot(QStringLiteral("my_icon_button"));
    }
    {
        // A dark fill, so that the white border and the white circle stand out.
        Board board(true, QColor(0x39, 0x44, 0x4C));
        board.add(new MyIconCircleButton(
            unitSy(), {.onTap = tap, .icon = QString::fromLatin1(KitIcons::close)}));
        board.add(new MyIconCircleButton(unitSy(),
                                         {.whiteBorder = true,
                                          .onTap = tap,
                                          .backgroundColor = QColor(0xE5, 0x39, 0x35),
                                          .icon = QString::fromLatin1(KitIcons::closeRounded)}));
        board.add(new MyIconImageCircleButton(unitSy(), tap, picture, QColor(Qt::white)));
        board.shoot(QStringLiteral("circle_buttons"));
    }
    {
        Board board;
        // The width is fixed so that the long label has to cope with 360 pixels instead of
        // stretching the window.
        board.window.setFixedWidth(360);
        board.add(new IconLabelButton(unitSy(), unitSx(),
                                      {.icon = QString::fromLatin1(KitIcons::edit),
                                       .label = "Chỉnh sửa thông tin cá nhân và mật khẩu đăng nhập",
                                       .onTap = tap}));
        board.shoot(QStringLiteral("icon_label_button"));
    }
    {
        Board board(true);
        board.add(new SameColorIconButton(unitSy(), {.icon = icon, .label = "Tìm", .onTap = tap}));
        // The same button as the one before it but disabled, placed side by side so the two looks
        // can be compared.
        board.add(new SameColorIconButton(
            unitSy(), {.icon = icon, .label = "Tìm", .onTap = tap, .disabled = true}));
        board.add(new SameColorIconButton(unitSy(), {.icon = QString::fromLatin1(KitIcons::done),
                                                     .color = QColor(0x00, 0x68, 0xFF),
                                                     .onTap = tap}));
        board.add(new SameColorIconButtonSecond(
            unitSy(), {.image = QString::fromLatin1(KitIcons::edit), .onTap = tap, .scale = 0.75}));
        board.shoot(QStringLiteral("same_color_icon_buttons"));
    }
    {
        Board board;
        board.add(new SolidButtonWidget({.label = "Đăng nhập", .onTap = tap}), Qt::AlignLeft);
        board.add(new SolidButtonWidget({.label = "Đăng nhập", .onTap = tap, .loading = true}),
                  Qt::AlignLeft);
        board.shoot(QStringLiteral("solid_button_widget"));
    }
}

TEST_F(Screenshots, TextFields)
{
    // The controllers are declared before the boards because the fields keep pointers to them;
    // they are destroyed after the fields that use them.
    TextController address(QStringLiteral("crm.zara.vn"));
    TextController password(QStringLiteral("mat-khau"));
    TextController empty;
    // Answers a message for text with a space and nothing for valid text, so "a b" fails and
    // "crm.zara.vn" passes. The return type is spelled out because the two returns have different
    // types.
    auto validator = [](const QString &t) -> std::optional<QString> {
        if (t.contains(QLatin1Char(' ')))
            return QStringLiteral("Url không hợp lệ");
        return std::nullopt;
    };
    {
        Board board;
        board.window.setFixedWidth(420);
        board.add(new TextFieldWidget({.controller = &address,
                                       .label = "Địa chỉ máy chủ",
                                       .hint = "Nhập địa chỉ",
                                       .validator = validator,
                                       .showValidity = true}));
        board.add(new TextFieldWidget({.controller = &password,
                                       .label = "Mật khẩu",
                                       .hint = "Nhập mật khẩu",
                                       .isPassword = true}));
        auto *invalid = new TextFieldWidget({.controller = &empty,
                                             .hint = "Tên đăng nhập",
                                             .validator = validator,
                                             .showValidity = true});
        board.add(invalid);
        // The text arrives through the controller after the field is built, and validate() then
        // brings up the message before the picture is taken.
        empty.setText(QStringLiteral("a b"));
        invalid->validate();
        const QImage image = board.shoot(QStringLiteral("text_field_widget"));
        // Fields are found in the order they were added: 0 is the address, 1 the password and 2
        // the invalid one.
        const auto *passwordField = board.window.findChildren<TextFieldWidget *>().at(1);

        // The top edge of a field's grey box: outlined in the accent colour while it shows an
        // error, in its own grey otherwise.
        auto edgeColour = [&](const TextFieldWidget *field) {
            // The grey box is the line edit's parent widget, so the sample is taken at the middle
            // of that widget's top row, away from its corners.
            const QWidget *frame = field->lineEdit()->parentWidget();
            const QPoint top = frame->mapTo(&board.window, QPoint(frame->width() / 2, 0));
            return image.pixelColor(top * image.devicePixelRatio()).rgb();
        };
        EXPECT_EQ(edgeColour(invalid), AppColors::fieldAccent) << "the invalid field is outlined";
        EXPECT_EQ(edgeColour(passwordField), AppColors::fieldFill) << "a valid field is not";

        // The error shows under the invalid field, in the error colour, inside the window.
        const QLabel *error = nullptr;
        for (const QLabel *label : invalid->findChildren<QLabel *>()) {
            if (label->text() == QStringLiteral("Url không hợp lệ"))
                error = label;
        }
        // Stops the test here if no label carries the message, since the pointer is used in the
        // lines that follow.
        ASSERT_NE(error, nullptr);
        ASSERT_TRUE(error->isVisible());
        // Both rectangles are mapped to the window, as positions relative to different parents
        // can't be compared.
        const QRect errorRect(error->mapTo(&board.window, QPoint(0, 0)), error->size());
        const QRect fieldRect(invalid->lineEdit()->mapTo(&board.window, QPoint(0, 0)),
                              invalid->lineEdit()->size());
        EXPECT_GE(errorRect.top(), fieldRect.bottom()) << "the error sits under the input";
        EXPECT_TRUE(board.window.rect().contains(errorRect));
        int errorInk = 0;
        for (int y = errorRect.top(); y <= errorRect.bottom(); ++y) {
            for (int x = errorRect.left(); x <= errorRect.right(); ++x) {
                const QColor c = image.pixelColor(QPoint(x, y) * image.devicePixelRatio());
                // Counts a pixel as error ink when red is strong and green and blue are weak. Pale
                // pixels at the smoothed edges of letters fail the green and blue limits, so only
                // the solid strokes add up.
                errorInk += c.red() > 120 && c.green() < 90 && c.blue() < 100 ? 1 : 0;
            }
        }
        EXPECT_GT(errorInk, 20) << "the error text is drawn in red";

        // The password is drawn hidden: no line edit shows its text in the clear.
        EXPECT_EQ(passwordField->lineEdit()->echoMode(), QLineEdit::Password);
        // displayText() is what the line edit paints, so in password mode it holds mask characters
        // while text() still holds the password.
        EXPECT_NE(passwordField->lineEdit()->displayText(), QStringLiteral("mat-khau"));
    }
    {
        Board board;
        board.window.setFixedWidth(420);
        board.add(new SearchTextField(unitSy(), unitSx(), {.hint = "Tìm kiếm khách hàng"}));
        auto *filled = new SearchTextField(unitSy(), unitSx(), {.hint = "Tìm kiếm"});
        // Typed straight into the line edit, so one field shows its hint and the other its look
        // when filled.
        filled->lineEdit()->setText(QStringLiteral("Nguyễn Văn A"));
        board.add(filled);
        board.shoot(QStringLiteral("search_text_field"));
    }
    {
        Board board(false, AppColors::of(AppColors::brand));
        board.add(new CustomTextField(
            unitSy(), unitSx(),
            {.text = "Nhóm bán hàng miền Bắc", .hint = "Nhập tên cuộc trò chuyện..."}));
        clock.advance(0); // the name arrives after the first frame
        board.shoot(QStringLiteral("custom_text_field"));
    }
}

TEST_F(Screenshots, DialogsAndToasts)
{
    struct Shot
    {
        // Serves as the file name of the picture and as the trace that names the failing case.
        QString name;
        // Opens what is shot; answers the dialog widget, if one was made here.
        std::function<QWidget *(Stage &)> open;
        // Toasts set this to false, as they leave the page behind them at full brightness.
        bool dims = true; // a modal barrier over the page
    };
    // The functions capture nothing and work on the stage handed to them, so each case can run on
    // a window of its own.
    const Shot shots[] = {
        {QStringLiteral("error_dialog"),
         [](Stage &s) -> QWidget * {
             auto *dialog = new ErrorDialog(QStringLiteral("Sai tên đăng nhập hoặc mật khẩu"));
             showAppDialog(s.page, dialog);
             return dialog;
         }},
        {QStringLiteral("loading_dialog"),
         [](Stage &s) -> QWidget * {
             auto *dialog = new LoadingDialog(QStringLiteral("Đang đăng nhập..."));
             showAppDialog(s.page, dialog, false);
             return dialog;
         }},
        {QStringLiteral("success_dialog"),
         [](Stage &s) -> QWidget * {
             auto *content = new PlainLabel(QStringLiteral("Tạo phiếu thành công"));
             content->setAlignment(Qt::AlignCenter);
             content->setFont(AppFonts::inter(16, 500));
             auto *dialog = new SuccessDialog(content, QStringLiteral("Đóng"),
                                              QStringLiteral("Xem chi tiết phiếu"), [] {});
             showAppDialog(s.page, dialog);
             return dialog;
         }},
        {QStringLiteral("dialog_body"),
         [](Stage &s) -> QWidget * {
             auto *content =
                 new PlainLabel(QStringLiteral("Mã QR không hợp lệ.\nVui lòng thử lại."));
             content->setAlignment(Qt::AlignCenter);
             auto *dialog = new DialogBody(QStringLiteral("Không thành công"), content);
             showAppDialog(s.page, dialog);
             return dialog;
         }},
        {QStringLiteral("loader_dialog"),
         [](Stage &s) -> QWidget * {
             // The loader's widget is made inside this call and isn't handed back, so this case
             // only gets the corner check.
             MyDialog::showLoaderDialog(s.page);
             return nullptr;
         }},
        {QStringLiteral("toast_short"),
         [](Stage &s) -> QWidget * {
             // The toast is given the navigator of the current stage before it is shown. Each case
             // has a new stage, so this has to be done again each time.
             MyToast::create(s.navigator);
             MyToast::show(QStringLiteral("Cập nhật thành công"));
             return nullptr;
         },
         false},
        {QStringLiteral("toast_long"),
         [](Stage &s) -> QWidget * {
             MyToast::create(s.navigator);
             MyToast::show(QStringLiteral("Không thể kết nối tới máy chủ. Vui lòng kiểm tra mạng "
                                          "và thử lại sau."),
                           MyToastType::fail, MyToastDurationType::long_);
             return nullptr;
         },
         false},
    };
    for (const Shot &shot : shots) {
        SCOPED_TRACE(shot.name.toStdString());
        // A new window for each case keeps a dialog from an earlier one out of the picture.
        Stage stage;
        // The page's own colour is read from its palette instead of being assumed, as it depends
        // on the style in use.
        const QColor page = stage.page->palette().color(QPalette::Window);
        QWidget *dialog = shot.open(stage);
        clock.advance(400); // toasts fully faded in
        const QImage image = shoot(&stage.window, shot.name);
        const qreal ratio = image.devicePixelRatio();

        // A corner of the window shows the page, dimmed by the barrier while a dialog is open.
        const QColor corner = image.pixelColor(QPoint(2, 2) * ratio);
        // A black barrier with alpha 0x8A, or 138 of 255, lets 117/255 of the page through. A
        // white page channel of 255 therefore comes out as 117, and the tolerance of 3 covers
        // rounding in the blending.
        const double keep = shot.dims ? 1.0 - 0x8A / 255.0 : 1.0;
        EXPECT_NEAR(corner.red(), page.red() * keep, 3);
        EXPECT_NEAR(corner.green(), page.green() * keep, 3);
        EXPECT_NEAR(corner.blue(), page.blue() * keep, 3);
        // Cases that made no dialog here end at this point. The toast is reset while its stage
        // still exists, as the next round destroys it.
        if (!dialog) {
            MyToast::reset();
            continue;
        }

        // The dialog is shown whole, centred in the window.
        ASSERT_TRUE(dialog->isVisible());
        const QRect box(dialog->mapTo(&stage.window, QPoint(0, 0)), dialog->size());
        EXPECT_TRUE(stage.window.rect().contains(box));
        // Centring in whole pixels can land one off when the dialog and the window differ by an
        // odd number of pixels.
        EXPECT_LE(std::abs(box.center().x() - stage.window.rect().center().x()), 1);
        EXPECT_LE(std::abs(box.center().y() - stage.window.rect().center().y()), 1);
        // A white panel: its top edge, clear of the rounded corners, is not dimmed.
        if (qobject_cast<DialogFrame *>(dialog)) {
            // One pixel below the top edge, at half width, where neither the rounded corners nor
            // the text can reach.
            const QPoint top = box.topLeft() + QPoint(box.width() / 2, 1);
            EXPECT_EQ(image.pixelColor(top * ratio).rgb(), 0xFFFFFFFFu);
        }
        MyToast::reset();
    }
}

TEST_F(Screenshots, ScaffoldWithErrorViewAndShadowContainer)
{
    Stage stage;
    MyScaffold::Options options;
    options.title = QStringLiteral("Khách hàng");
    options.backgroundColor = AppColors::of(AppColors::brand);
    options.headerColor = AppColors::of(AppColors::brand);
    options.headerHeight = 72;
    options.scrollable = true;
    // Margins go through sx across and sy down, the same units handed on to the search field, so
    // the header scales with the rest of the page.
    options.headerBuilder = [](QWidget *, double, double, const RelativeUnit &sy,
                               const RelativeUnit &sx) -> QWidget * {
        auto *header = new QWidget;
        auto *row = new QHBoxLayout(header);
        row->setContentsMargins(int(sx(16)), int(sy(8)), int(sx(16)), int(sy(8)));
        row->addWidget(new SearchTextField(
            sy, sx, {.hint = "Tìm kiếm khách hàng", .backgroundColor = QColor(Qt::white)}));
        return header;
    };
    options.actionsBuilder = [](QWidget *, double, double, const RelativeUnit &sy,
                                const RelativeUnit &) -> QWidget * {
        // The icon is white because it sits on the header, which is filled with the brand colour.
        return new MyIconButton(sy, {.icon = QString::fromLatin1(KitIcons::refresh),
                                     .color = QColor(Qt::white),
                                     .onTap = [] {}});
    };
    options.builder = [](QWidget *, double, double, const RelativeUnit &sy,
                         const RelativeUnit &sx) -> QWidget * {
        auto *button =
            new BoxButton([] {}, sx, sy, {.label = "Tải lại", .borderColor = QColor(Qt::black)});
        auto *view = new ErrorView({.icon = QString::fromLatin1(KitIcons::refresh),
                                    .title = "Không tải được danh sách",
                                    .message = "Kiểm tra kết nối mạng rồi thử lại.",
                                    .button = button},
                                   sy, sx);
        // The body scrolls, so the view brings a minimum height of its own, scaled by sy.
        view->setMinimumHeight(int(sy(360)));
        return view;
    };
    auto *scaffold = new MyScaffold(options);
    stage.navigator->push(new PageRoute(scaffold));
    // The body is built some time after the page is pushed. Taking the picture at once could catch
    // the scaffold without its error view, so the test waits until the content exists.
    ASSERT_TRUE(zara::test::waitUntil([&] { return scaffold->relativeBuilder()->content(); }));
    const QImage image = shoot(&stage.window, QStringLiteral("scaffold"));
    // Sampled at the middle of the top edge, two pixels down. This point is already in image
    // pixels, so it isn't scaled by the ratio.
    EXPECT_EQ(image.pixelColor(QPoint(image.width() / 2, 2)).rgb(), 0xFFFF8A4Bu)
        << "the page background shows behind the title bar";

    // A light grey board, so that the edges of the panel and its shadow can be told from the
    // background.
    Board board(false, QColor(0xEE, 0xEE, 0xEE));
    auto *column = new QWidget;
    auto *inner = new QVBoxLayout(column);
    inner->addWidget(new PlainLabel(QStringLiteral("Phiên bản 1.0.0")));
    auto *panel = new ShadowContainer(column);
    // One line of text alone would make a very small panel; the minimum size gives the shadow some
    // length to be judged by.
    panel->setMinimumSize(420, 120);
    board.add(panel);
    board.shoot(QStringLiteral("shadow_container"));
}

TEST_F(Screenshots, CallButtons)
{
    {
        // The incoming-call slider at rest and mid-drag to each side, on a call screen's dark fill.
        Board board(false, QColor(0x30, 0x3A, 0x42));
        // Plain pointers for reaching the sliders later; the board's window owns them.
        std::vector<IncomingButton *> sliders;
        for (int i = 0; i < 3; ++i) {
            sliders.push_back(new IncomingButton(
                unitSy(), unitSx(), [] {}, [] {}));
            board.add(sliders.back());
        }
        // The window is laid out and shown before the drags because the mouse positions are worked
        // out from where the knobs are on screen.
        board.window.adjustSize();
        board.window.show();
        zara::test::spin(30);
        // One offset for each slider. The loop starts at 1, so slider 0 gets no mouse events and
        // stays at rest, while the other two go 60 pixels left and right.
        const int steps[] = {0, -60, 60};
        for (int i = 1; i < 3; ++i) {
            QWidget *knob = sliders[size_t(i)]->knob();
            const QPoint global = knob->mapToGlobal(knob->rect().center());
            // Press and move are sent without a release, so the knobs are still held off centre
            // when the picture is taken.
            zara::test::sendMouseAt(knob, QEvent::MouseButtonPress, global);
            zara::test::sendMouseAt(knob, QEvent::MouseMove, global + QPoint(steps[i], 0));
        }
        const QImage image = board.shoot(QStringLiteral("incoming_button"));
        // The expected size is 320 by 80 put through the same units the slider was given, then
        // through px() to whole pixels.
        EXPECT_EQ(sliders[0]->width(), px(unitSx()(320)));
        EXPECT_EQ(sliders[0]->height(), px(unitSy()(80)));
    }
    {
        // The utility button: open menu over a page, and the single-action form.
        QWidget page;
        page.resize(420, 520);
        page.setAutoFillBackground(true);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, Qt::white);
        page.setPalette(palette);
        auto *text = new PlainLabel(QStringLiteral("Danh sách công việc"), &page);
        text->move(20, 20);
        UtilsButton::Params params;
        params.icon = QString::fromLatin1(KitIcons::edit);
        params.margin = QMarginsF(0, 0, 16, 16);
        // Two actions, so that the main button opens a menu in which both can be seen.
        params.actions = std::vector<UtilButtonData>{
            {[] {}, QString::fromLatin1(KitIcons::search), {}, QStringLiteral("Tạo công việc")},
            {[] {}, QString::fromLatin1(KitIcons::check), {}, QStringLiteral("Tạo phiếu")}};
        auto *menu = new UtilsButton(unitSy(), unitSx(), params, &page);
        // Laid over the whole page, because the opened menu dims the page and not just the area
        // around the button.
        menu->setGeometry(page.rect());
        page.show();
        zara::test::spin(30);
        ::shoot(&page, QStringLiteral("utils_button_closed"));
        zara::test::click(menu->mainButton());
        // Long enough for the opening animation to have run before the second picture.
        clock.advance(1000);
        const QImage open = ::shoot(&page, QStringLiteral("utils_button_open"));
        // Black at 20 % leaves 80 % of white: 255 times 0.8 is 204, or 0xCC. The point at the left
        // edge, half way down, is clear of the page's text and of the menu.
        EXPECT_EQ(open.pixelColor(QPoint(5, 300)).rgb(), qRgb(0xCC, 0xCC, 0xCC))
            << "the page dims under black at 20 %";
    }
}

TEST_F(Screenshots, FormFields)
{
    Board board;
    // The numbers 1 and 2 are the ones the combo boxes below name as their initial values, so both
    // start with an option chosen.
    const std::vector<FieldOption> items = {{1, QStringLiteral("Khách lẻ"), {}, {}},
                                            {2, QStringLiteral("Đại lý"), {}, {}}};
    // Fills in what the fields share, then lets the caller's function change the parameters. That
    // has to come before the field is built, as the parameters are passed to its constructor.
    auto field = [&](NormalTextFieldType type, QString title, auto &&tweak) {
        NormalTextField::Params p;
        p.type = type;
        p.title = std::move(title);
        p.hintText = QStringLiteral("Nhập nội dung");
        p.items = items;
        tweak(p);
        auto *f = new NormalTextField(unitSy(), unitSx(), p);
        f->setFixedWidth(360);
        board.add(f);
        return f;
    };
    field(NormalTextFieldType::text, QStringLiteral("Họ và tên"),
          [](auto &p) { p.initialText = QStringLiteral("Nguyễn Văn An"); });
    field(NormalTextFieldType::textWIcon, QStringLiteral("Ghi chú"),
          [](auto &p) { p.isInvalid = false; });
    // Shown expanded with option 2 chosen, so the picture has the open list as well as the value.
    field(NormalTextFieldType::combobox, QStringLiteral("Loại khách"), [](auto &p) {
        p.initialValue = 2;
        p.isExpanded = true;
    });
    field(NormalTextFieldType::comboboxWithSearch, QStringLiteral("Nhóm"),
          [](auto &p) { p.initialValue = 1; });
    // Marked invalid from the start, to show the error look without any typing.
    field(NormalTextFieldType::datePicker, QStringLiteral("Ngày sinh"), [](auto &p) {
        p.initialDate = QDateTime(QDate(1990, 5, 12), QTime(0, 0));
        p.isInvalid = true;
    });
    field(NormalTextFieldType::speakToText, QStringLiteral("Mô tả"),
          [](auto &p) { p.initialText = QStringLiteral("Khách hẹn gọi lại"); });
    // A text field that can't be edited, for comparison with the editable one at the top of the
    // board.
    field(NormalTextFieldType::text, QStringLiteral("Mã khách hàng"), [](auto &p) {
        p.initialText = QStringLiteral("KH-0042");
        p.isEditable = false;
    });
    board.window.show();
    // Time doesn't move here, but work the fields left for after their first frame gets its turn
    // before the picture.
    clock.advance(0);
    board.shoot(QStringLiteral("form_fields"));

    Stage stage;
    // Narrowed to the shape of a phone. The event loop then runs so that the new size is in place
    // before the sheet opens over the page.
    stage.window.resize(480, 720);
    zara::test::spin(10);
    DateWheelSheet::Params params;
    params.initial = QDateTime(QDate(2026, 12, 16), QTime(9, 0));
    DateWheelSheet *sheet = DateWheelSheet::show(stage.page, unitSy(), unitSx(), params);
    ASSERT_NE(sheet, nullptr);
    zara::test::spin(30);
    shoot(&stage.window, QStringLiteral("date_wheel_sheet"));
    // The panel takes 40 % of the window's height: 720 times 0.4 is 288 pixels.
    EXPECT_EQ(sheet->panel()->height(), px(720 * 0.4));
}

namespace {

// Hands back one prepared batch per dialog.
class ScriptedDialogs final : public FileDialogPort
{
public:
    // Filled by the test before the picker asks; both lists are handed out unchanged, whatever
    // title or filter is passed.
    QStringList images;
    QStringList files;
    QStringList openImages(QWidget *, const QString &, const QStringList &) override
    {
        return images;
    }
    bool canOpenFiles() const override { return true; }
    // Answers a list even when it is empty, never the empty optional.
    std::optional<QStringList> openFiles(QWidget *, const QStringList &) override { return files; }
};

} // namespace

TEST_F(Screenshots, FilesAndImagesPicker)
{
    // Removes its folder and the pictures in it when it is destroyed. Being declared first it goes
    // last, after the board and the picker that shows the files.
    QTemporaryDir dir;
    // Declared before the board because the picker is given a pointer to it, so it has to outlive
    // the picker.
    ScriptedDialogs dialogs;
    const QColor colours[] = {QColor(0xE5, 0x73, 0x73), QColor(0x64, 0xB5, 0xF6),
                              QColor(0x81, 0xC7, 0x84)};
    for (int i = 0; i < 3; ++i) {
        // Real pictures are written to disk, one plain colour each, so the previews have files to
        // load and can be told apart.
        QImage image(QSize(900, 600), QImage::Format_RGB32);
        image.fill(colours[i]);
        const QString path = dir.filePath(QStringLiteral("anh_%1.png").arg(i));
        image.save(path);
        dialogs.images << path;
    }
    // Only the paths are made up for the documents; no files are written under these names.
    dialogs.files = {dir.filePath(QStringLiteral("hop_dong_dich_vu_2026.pdf")),
                     dir.filePath(QStringLiteral("bang_gia.xlsx"))};
    Board board(false, QColor(0xF5, 0xF5, 0xF5));
    // The last argument puts the scripted dialogs in place of the system's own, which would wait
    // for a person.
    auto *picker =
        new FilesAndImagesPicker(unitSy(), unitSx(), QMarginsF(), nullptr, nullptr, &dialogs);
    picker->setFixedWidth(460);
    board.add(picker);
    board.window.show();
    zara::test::spin(30);
    // Each call takes one prepared batch: first the three pictures, then the two documents.
    picker->pickImages();
    picker->pickFiles();
    board.shoot(QStringLiteral("files_and_images_picker"));
    // Documents don't count as previews, so five picked files give three.
    EXPECT_EQ(picker->imagePreviews().size(), 3);
}
