// The menu's pages as pictures for the screenshot run: the menu tab, the information form with
// its marks, the avatar's square cropper and the Base64 preview.
#include "menu/screens/convert_base64.h"
#include "menu/screens/menu_tab.h"
#include "menu/screens/picture_gallery.h"
#include "menu/screens/update_avatar.h"
#include "menu/screens/update_user_information.h"
#include "menu_screens_fixture.h"
#include "platform/files/private_file_area.h"
#include "platform/localization/localization_scope.h"
#include "support/screenshots.h"
#include "ui/image_editor/image_editor_page.h"
#include "ui/l10n/ui_kit_texts.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

using namespace zara;
using namespace zara::menu;
using namespace zara::menu::test;
using zara::test::saveScreenshot;
using zara::test::spin;
using zara::test::waitUntil;

namespace {

// Pages shown one after another, each in a window of its own. Members go in reverse order of
// declaration, so the temporary folder is removed first, then the window, and the fixture's hold
// on the shell last.
class Screenshots : public ::testing::Test
{
protected:
    // A page of the menu under the Vietnamese tables.
    template <typename Page> Page *show(std::function<QWidget *()> make)
    {
        // The new window is fully built before the assignment destroys the previous one, so
        // pointers to the previous page must not be used after this call.
        window = std::make_unique<MenuWindow>([make] {
            QWidget *page = make();
            LocalizationScope::install(page, QLocale(QStringLiteral("vi")),
                                       {MenuTexts::delegate(), ui::UiKitTexts::delegate()});
            return page;
        });
        // The destructor of the replaced window has just reset the toasts, after the new window
        // had bound them. Creating them again ties them to the new navigator.
        window->clearToasts();
        // Unchecked cast: Page must be the type that make really returns.
        return static_cast<Page *>(window->page());
    }

    std::shared_ptr<RecordingMenuShell> shell = std::make_shared<RecordingMenuShell>();
    std::unique_ptr<MenuWindow> window;
    QTemporaryDir folder;
};

// Encodes a plain picture as PNG in memory. The buffer writes straight into bytes, so no file is
// needed.
QByteArray menuPicture(QSize size, Qt::GlobalColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST_F(Screenshots, MenuAndItsAccountPages)
{
    // Assigned directly, which calls no listener as change() would, so it has to come before the
    // tab is built.
    shell->current = {LanguageType::vi, 16, true};
    MenuTabSetup setup;
    setup.shell = shell;
    setup.previousServer = [] { return std::optional<QString>("crm.zara.vn"); };
    setup.delegates = {MenuTexts::delegate(), ui::UiKitTexts::delegate()};
    window = std::make_unique<MenuWindow>([setup] { return new MenuTab(setup); });
    window->clearToasts();
    // No session here: the header shows a signed-in user's name as the session would set it.
    auto *fullName = window->navigator()->findChild<QLabel *>(QStringLiteral("fullName"));
    auto *username = window->navigator()->findChild<QLabel *>(QStringLiteral("username"));
    // Both labels are found by object name. A renamed label stops the test here instead of
    // crashing on a null pointer below.
    ASSERT_TRUE(fullName && username);
    fullName->setText(QStringLiteral("Trần Lan"));
    username->setText(QStringLiteral("lan.tran"));
    EXPECT_FALSE(saveScreenshot(window->navigator(), QStringLiteral("menu_main")).isNull());

    auto *form = show<UpdateUserInformation>(
        [this] { return new UpdateUserInformation("Trần Lan", "lan@zara.vn", {}, shell, {}); });
    // The marks are set by hand, so the picture shows an error and two check icons without any
    // typing or validation.
    form->field(UpdateUserInformation::Field::password)->setMessage("Mật khẩu quá ngắn");
    form->field(UpdateUserInformation::Field::email)->setShowCheckIcon(true);
    form->field(UpdateUserInformation::Field::confirmPassword)->setShowCheckIcon(true);
    EXPECT_FALSE(
        saveScreenshot(window->navigator(), QStringLiteral("menu_update_information")).isNull());

    // The avatar's cropper, locked to squares.
    const QString picked = folder.filePath("photo.png");
    {
        // Deliberately not square: at 600 by 400 a square crop cannot cover the whole photo.
        QImage photo(QSize(600, 400), QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        ASSERT_TRUE(photo.save(picked));
    }
    auto dialogs = std::make_shared<ChosenFiles>();
    dialogs->image = picked;
    auto files = std::make_shared<PrivateFileArea>(folder.path());
    auto *avatar = show<UpdateAvatar>(
        [&] { return new UpdateAvatar("Trần Lan", {}, shell, {}, dialogs, files); });
    // The task is kept, not awaited yet: the editor it opens must first be found, pictured and
    // cancelled, and only then is the task awaited to its end.
    auto picking = avatar->pickImage();
    ImageEditorPage *editor = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        editor = window->navigator()->findChild<ImageEditorPage *>();
        return editor != nullptr;
    }));
    EXPECT_FALSE(
        saveScreenshot(window->navigator(), QStringLiteral("menu_avatar_cropper")).isNull());
    editor->cancel();
    zara::test::await(std::move(picking));

    // The Base64 preview of a file with two pictures and a broken row.
    const QString csv = folder.filePath("anh.csv");
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Three rows ended by CRLF. The middle one holds "!", which is outside the Base64
        // alphabet. The enclosing block closes the file, so everything is on disk before the sheet
        // reads it.
        file.write(menuPicture({160, 90}, Qt::red).toBase64() + "\r\nbroken!\r\n" +
                   menuPicture({120, 120}, Qt::blue).toBase64() + "\r\n");
    }
    dialogs->files = QStringList{csv};
    auto *sheet = show<ConvertBase64>([&] {
        return new ConvertBase64([](double v) { return v; }, [](double v) { return v; }, dialogs,
                                 std::make_shared<PictureGallery>(folder.filePath("Pictures")));
    });
    sheet->pickFiles();
    // The broken row counts as an entry too, hence 3 and not 2. There is no wait in between, so
    // pickFiles has to fill the entries before it returns.
    ASSERT_EQ(sheet->entries().size(), 3);
    EXPECT_FALSE(
        saveScreenshot(window->navigator(), QStringLiteral("menu_base64_preview")).isNull());
}
