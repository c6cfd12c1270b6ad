// The account pages pushed from the menu, against the fake backend: the password form's live
// check, its one-at-a-time submit and result dialogs; the avatar's pick, square crop and upload;
// the Base64 sheet's preview and save to the Pictures folder.
#include "menu/account/account_calls.h"
#include "menu/screens/account_input_field.h"
#include "menu/screens/account_result_dialog.h"
#include "menu/screens/convert_base64.h"
#include "menu/screens/picture_gallery.h"
#include "menu/screens/update_avatar.h"
#include "menu/screens/update_user_information.h"
#include "menu_screens_fixture.h"
#include "platform/files/private_file_area.h"
#include "platform/http/http_client.h"
#include "platform/localization/localization_scope.h"
#include "support/multipart_parts.h"
#include "ui/assets/kit_assets.h"
#include "ui/assets/picture_widget.h"
#include "ui/image_editor/image_editor_page.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace zara;
using namespace zara::menu;
using namespace zara::menu::test;
using nlohmann::json;
using zara::test::FakeBackend;
using zara::test::FakeResponse;
using zara::test::spin;
using zara::test::waitUntil;

namespace {

// Encodes a picture of one colour in memory. The tests need real PNG bytes, as a made-up string
// would count as a failed row.
QByteArray pngOf(QSize size, Qt::GlobalColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage can only write to a device that is open for writing; the buffer then fills the byte
    // array it was given.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Runs one account page in a window, with real HTTP calls to the fake backend and a shell that
// only records what the page asks of it.
class AccountPagesTest : public ::testing::Test
{
protected:
    AccountPagesTest()
    {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        // The page sees only the AccountCalls interface; behind it are the repository, the client
        // and the backend's address, which is read through the fixture.
        accounts = RepositoryAccountCalls::over(std::make_shared<ChangePasswordRepositoryImp>(
            std::make_shared<HttpClient>(options),
            ApiBaseUrl([this]() -> std::optional<QString> { return backend.address(); })));
    }

    // Shows the page that make builds and returns it as Page. The cast is not checked, so Page has
    // to be the type that make really creates.
    template <typename Page> Page *open(std::function<QWidget *()> make)
    {
        window = std::make_unique<MenuWindow>([make] {
            QWidget *page = make();
            // English is installed on the page before the window gets it, so the expected messages
            // in these tests are the English ones.
            LocalizationScope::install(page, QLocale(QStringLiteral("en")),
                                       {MenuTexts::delegate()});
            return page;
        });
        return static_cast<Page *>(window->page());
    }

    // The window is declared last and so destroyed first, while the shell, the calls and the
    // backend that its page uses still exist.
    FakeBackend backend;
    std::shared_ptr<AccountCalls> accounts;
    std::shared_ptr<RecordingMenuShell> shell = std::make_shared<RecordingMenuShell>();
    std::unique_ptr<MenuWindow> window;
};

using FormField = UpdateUserInformation::Field;

} // namespace

TEST_F(AccountPagesTest, TheLiveCheckMarksTheFieldsByTheAnswer)
{
    auto *form = open<UpdateUserInformation>([this] {
        return new UpdateUserInformation("Lan", "lan@zara.vn", accounts, shell, nullptr);
    });
    // The messages and checks follow the order of the fields array in the loop: email, password,
    // confirmation.
    struct Case
    {
        json answer;
        QStringList messages; // email, new password, confirmation
        QList<bool> checks;
    };
    const std::vector<Case> cases = {
        // No "success" and no "error": a failed check without messages, so every mark shows.
        {json::object(), {"", "", ""}, {true, true, true}},
        {{{"success", false}, {"error", {{"password", "Too short"}}}},
         {"", "Too short", ""},
         {true, false, true}},
        {{{"success", true}, {"error", {{"email", "ignored"}}}}, {"", "", ""}, {true, true, true}},
    };
    for (const Case &c : cases) {
        // Each round sets a new answer for the same path, which takes the place of the one before.
        backend.on("POST", "/apiv2/user/check-password", FakeResponse::json(c.answer));
        // Requests add up over the rounds, so the wait is for one more than there were and not for
        // a fixed number.
        const int before = int(backend.requests().size());
        // A mouse click into the password field is what starts the check; no text is typed.
        zara::test::click(form->field(FormField::password)->edit());
        ASSERT_TRUE(backend.waitForRequests(before + 1));
        ASSERT_TRUE(backend.waitUntilAnswered());
        // The backend having answered does not mean that the form has handled the answer, so the
        // event loop gets a moment to do it.
        spin(30);
        const FormField fields[] = {FormField::email, FormField::password,
                                    FormField::confirmPassword};
        for (int i = 0; i < 3; ++i) {
            // In the second case the password field shows "Too short" and no check mark, and the
            // other two show the mark without a message. In the third, success is true and the
            // email error is not shown.
            EXPECT_EQ(form->field(fields[i])->message(), c.messages[i]) << c.answer.dump();
            EXPECT_EQ(form->field(fields[i])->showsCheckIcon(), c.checks[i]) << c.answer.dump();
        }
    }
    // The email the form was opened with is sent along although nobody touched that field. Parsed
    // JSON is compared, so member order plays no part here.
    EXPECT_EQ(backend.lastRequest().json(),
              (json{{"password", ""}, {"confirm_password", ""}, {"email", "lan@zara.vn"}}));
    // Typing into a field clears its own mark only; the full name has none to clear.
    zara::test::keyClicks(form->field(FormField::email)->edit(), "x");
    EXPECT_FALSE(form->field(FormField::email)->showsCheckIcon());
    EXPECT_TRUE(form->field(FormField::password)->showsCheckIcon());
    // Typing a name must leave the marks of the other fields as they are.
    zara::test::keyClicks(form->field(FormField::fullName)->edit(), "y");
    EXPECT_TRUE(form->field(FormField::password)->showsCheckIcon());
    // Moving in with the keyboard starts no check.
    const int before = int(backend.requests().size());
    // The focus reason tells this from a mouse click, which did start a check in the loop above.
    form->field(FormField::oldPassword)->edit()->setFocus(Qt::TabFocusReason);
    // A request that should not happen can only be given time to appear; the count is compared
    // after that.
    spin(50);
    EXPECT_EQ(int(backend.requests().size()), before);
}

TEST_F(AccountPagesTest, SubmitSendsOnceAndOnlyAnExplicitSuccessCounts)
{
    auto *form = open<UpdateUserInformation>([this] {
        return new UpdateUserInformation("Lan", "lan@zara.vn", accounts, shell, nullptr);
    });
    // No "success": the failure dialog with the (empty) list of messages.
    backend.on("POST", "/apiv2/user/change-password",
               FakeResponse::json(json::object()).after(150));
    // The answer is held back for 150 ms, so the second click falls into the running call and must
    // not send another request.
    zara::test::click(form->updateButton());
    zara::test::click(form->updateButton());
    ASSERT_TRUE(backend.waitUntilAnswered());
    ASSERT_TRUE(waitUntil([&] { return window->navigator()->findChild<AccountResultDialog *>(); }));
    EXPECT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(
        backend.lastRequest().body,
        R"({"full_name":"Lan","password":"","confirm_password":"","email":"lan@zara.vn","old_password":""})");
    auto *failure = window->navigator()->findChild<AccountResultDialog *>();
    EXPECT_EQ(failure->kind(), AccountResultDialog::Kind::failure);
    // The message is the text of the error list, and an answer without one gives the empty list
    // "[]".
    EXPECT_EQ(failure->message(), "[]");
    zara::test::click(failure->closeButton());
    // The closed dialog has to be gone before the next step, or findChild would return it in place
    // of a new one.
    ASSERT_TRUE(
        waitUntil([&] { return !window->navigator()->findChild<AccountResultDialog *>(); }));
    // The button must work again after a failure, as the next submit uses it.
    EXPECT_TRUE(form->updateButton()->isEnabled());

    // A transport failure keeps the form and says so.
    backend.on("POST", "/apiv2/user/change-password", FakeResponse::empty(500));
    zara::test::click(form->updateButton());
    EXPECT_TRUE(waitUntil([] { return shownToast().contains("Unachievable!"); }));
    // A failed transport is told by the toast alone, without a result dialog.
    EXPECT_FALSE(window->navigator()->findChild<AccountResultDialog *>());

    // Success: either closer logs out in full.
    for (bool corner : {false, true}) {
        // The shell keeps its record between rounds; cleared here, the list at the end must hold
        // exactly one completeLogout for this closer.
        shell->calls.clear();
        backend.on("POST", "/apiv2/user/change-password", FakeResponse::json({{"success", true}}));
        zara::test::click(form->updateButton());
        ASSERT_TRUE(
            waitUntil([&] { return window->navigator()->findChild<AccountResultDialog *>(); }));
        auto *success = window->navigator()->findChild<AccountResultDialog *>();
        EXPECT_EQ(success->message(), "Password updated successfully");
        // The first round uses the ordinary close button and the second the one in the corner.
        zara::test::click(corner ? success->cornerButton() : success->closeButton());
        EXPECT_TRUE(
            waitUntil([&] { return !window->navigator()->findChild<AccountResultDialog *>(); }));
        // Comparing the whole list also shows a logout that was asked for twice.
        EXPECT_EQ(shell->calls, QStringList{"completeLogout"}) << corner;
    }
}

TEST_F(AccountPagesTest, TheAvatarIsCroppedSquareAndUploadedAsPng)
{
    QTemporaryDir folder;
    const QString picked = folder.filePath("holiday.jpg");
    {
        // The photo is wider than it is high, so equal sides in the upload can only come from the
        // crop.
        QImage photo(QSize(300, 200), QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        ASSERT_TRUE(photo.save(picked, "JPG"));
    }
    // Stands in for the file dialog. With no image set, it answers as if the person had cancelled.
    auto dialogs = std::make_shared<ChosenFiles>();
    auto files = std::make_shared<PrivateFileArea>(folder.path());
    auto *page = open<UpdateAvatar>(
        [&] { return new UpdateAvatar("Lan", accounts, shell, nullptr, dialogs, files); });
    // The file name contains the time, and a fixed clock makes it predictable: 1700000000123 gives
    // "cropped_avatar_1700000000123.png".
    page->setClock([] { return qint64(1700000000123); });

    // Cancelling the dialog says so and chooses nothing.
    zara::test::await(page->pickImage());
    EXPECT_TRUE(shownToast().contains("Cancel"));
    EXPECT_FALSE(page->chosenFileName());

    // The kit's editor, locked to square crops: only the square ratio, no drawing tools.
    dialogs->image = picked;
    // The call stays open while the editor is shown. Awaiting it here would hang, as only finish()
    // further down lets it complete.
    auto picking = page->pickImage();
    ImageEditorPage *editor = nullptr;
    // The editor is pushed onto the window's navigator and not made by the test, so it is looked
    // up by type until it appears.
    ASSERT_TRUE(waitUntil([&] {
        editor = window->navigator()->findChild<ImageEditorPage *>();
        return editor != nullptr;
    }));
    EXPECT_TRUE(editor->isRatioLocked());
    EXPECT_EQ(editor->cropRatio(), CropRatio::square);
    EXPECT_FALSE(editor->ratioButton(CropRatio::free)->isVisible());
    EXPECT_TRUE(editor->ratioButton(CropRatio::square)->isVisible());
    EXPECT_FALSE(editor->toolButton(ImageEditorPage::Tool::brush)->isVisible());
    // The button for this ratio is not used; calling the method directly shows that the lock holds
    // in the editor itself and not only in what it displays.
    editor->chooseRatio(CropRatio::sixteenNine);
    EXPECT_EQ(editor->cropRatio(), CropRatio::square);
    editor->finish();
    // The file name is set once the picking has completed, so this wait comes before the checks.
    zara::test::await(std::move(picking));
    ASSERT_EQ(page->chosenFileName(), std::optional<QString>("cropped_avatar_1700000000123.png"));
    EXPECT_TRUE(page->preview()->isVisible());

    backend.on("POST", "/apiv2/user/update", FakeResponse::json({{"success", true}}));
    page->nameField()->setText("Lan Trần");
    zara::test::click(page->updateButton());
    // The refresh follows a successful answer, so once it is recorded the last request is the
    // finished upload.
    ASSERT_TRUE(waitUntil([&] { return shell->calls.contains("refreshUser"); }));
    const auto parts = zara::test::formParts(backend.lastRequest());
    // Five text fields and the picture make six.
    ASSERT_EQ(parts.size(), 6);
    EXPECT_EQ(zara::test::partValue(parts, "full_name"), QStringLiteral("Lan Trần").toUtf8());
    EXPECT_EQ(zara::test::partValue(parts, "locale"), "");
    EXPECT_EQ(parts.last().name, "avatar");
    EXPECT_EQ(parts.last().fileName, QByteArray("cropped_avatar_1700000000123.png"));
    // A JPEG went in; PNG bytes of a square picture go out.
    const QImage sent = QImage::fromData(parts.last().body, "PNG");
    ASSERT_FALSE(sent.isNull());
    // Only the shape is checked, not the length of the side.
    EXPECT_EQ(sent.width(), sent.height());
    EXPECT_TRUE(parts.last().body.startsWith("\x89PNG"));
}

// Follows a CSV file from the choice to the saved pictures, with one bad row among good ones and a
// file name that is already taken.
TEST_F(AccountPagesTest, Base64PicturesSaveToThePicturesFolderWithoutOverwriting)
{
    QTemporaryDir folder;
    const QString csv = folder.filePath("pictures.csv");
    const QByteArray red = pngOf({4, 3}, Qt::red).toBase64();
    const QByteArray blue = pngOf({2, 2}, Qt::blue).toBase64();
    {
        // The block closes the file, so its content is on disk before the sheet reads it.
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Three rows that end with CR LF, as the reader needs: a quoted picture with a second
        // column, a text that is not Base64, and an unquoted picture.
        file.write("\"" + red + "\",note\r\nnot base64 at all!\r\n" + blue + "\r\n");
    }
    const QString pictures = folder.filePath("Pictures");
    QDir().mkpath(pictures);
    // A file of the saver's first name is there already: it stays as it is.
    const qint64 now = 1700000000000;
    {
        QFile existing(pictures + "/base64_image_1700000000000.png");
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("keep me");
    }
    auto dialogs = std::make_shared<ChosenFiles>();
    dialogs->files = QStringList{csv};
    // The clock stands still, so each save begins with the same file name and has to find a free
    // one.
    auto gallery = std::make_shared<PictureGallery>(pictures, [now] { return now; });
    auto *sheet = open<ConvertBase64>([&] {
        // Both functions return their argument unchanged, so nothing is scaled in this test.
        return new ConvertBase64([](double v) { return v; }, [](double v) { return v; }, dialogs,
                                 gallery);
    });
    EXPECT_EQ(sheet->hint(),
              "Please upload a csv file with each row value as the base64 string of each image");
    sheet->pickFiles();
    // The bad row is kept as a row with an error entry, so the entries stay in step with the file.
    ASSERT_EQ(sheet->rows().size(), 3);
    EXPECT_EQ(sheet->entries().size(), 3);
    EXPECT_EQ(sheet->entries()[0]->objectName(), "pictureEntry");
    EXPECT_EQ(sheet->entries()[1]->objectName(), "errorEntry");
    EXPECT_TRUE(sheet->saveButton()->isVisible());
    EXPECT_EQ(sheet->hint(), "");

    // The call returns while the saving still runs. Until it ends, the file cannot be removed from
    // under it.
    sheet->downloadFile();
    EXPECT_TRUE(sheet->isDownloading());
    EXPECT_FALSE(sheet->removeButton()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !sheet->isDownloading(); }));
    // The toast is waited for separately, as it need not be there at the moment the flag goes
    // down.
    EXPECT_TRUE(waitUntil([] { return !shownToast().isEmpty(); }));
    EXPECT_EQ(shownToast(), "Successfully loaded 2 images and failed 1 images.");
    auto *icon = MyToast::current()->findChild<PictureWidget *>("toastIcon");
    ASSERT_TRUE(icon);
    // One failed row is enough for the cancel icon, although two pictures were saved.
    EXPECT_EQ(icon->path(), KitIcons::cancel);
    const QStringList saved = QDir(pictures).entryList(QDir::Files, QDir::Name);
    // The plain name is taken, so the red picture gets "_1"; then that is taken too and the blue
    // one gets "_2". The failed row leaves no file and uses no number.
    EXPECT_EQ(saved,
              (QStringList{"base64_image_1700000000000.png", "base64_image_1700000000000_1.png",
                           "base64_image_1700000000000_2.png"}));
    // The list of names alone would not show an overwritten file, so the content is read as well.
    QFile kept(pictures + "/base64_image_1700000000000.png");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep me");

    // Removing the file empties the sheet but is not a delete on disk: it concerns the choice and
    // its entries.
    sheet->removeFile();
    EXPECT_FALSE(sheet->chosenFile());
    EXPECT_TRUE(sheet->entries().isEmpty());
}
