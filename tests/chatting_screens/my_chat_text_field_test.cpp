/*
 * Drives the chat composer with key presses, clicks, pastes and picked files, and checks what
 * reaches its send operations. The composer tests put a ComposerStage around an Operations value
 * whose callbacks write into lists owned by the test, so those lists are declared before the
 * stage. Pictures from the picker, the clipboard or a pasted address gather as pending files and
 * leave together with the text as one send, while plain text, videos and documents have callbacks
 * of their own. Files the composer makes itself go into the stage's private folder. Much of this
 * finishes later, so the tests wait for a state before they check it.
 */
#include "chatting/chat_media_downloads.h"
#include "chatting/screens/chat_media_client.h"
#include "chatting/screens/pasted_url_sheet.h"
#include "composer_stage.h"
#include "support/fake_backend.h"
#include "support/screenshots.h"
#include "ui/buttons/box_button.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/image_editor/image_editor_page.h"
#include "ui/ui_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

using namespace zara;
using chatting::MyChatTextField;
using chatting::PastedUrlImage;
using zara::test::ComposerStage;
using zara::test::FakeBackend;
using zara::test::FakeResponse;
using zara::test::spin;
using zara::test::waitUntil;

namespace {

// What the callbacks received. One call adds one entry, so the list sizes count sends, and an
// image entry keeps its files together with their caption.
struct Sent
{
    QStringList texts;
    QList<std::pair<QStringList, QString>> images;
};

// The callbacks hold a reference to sent, which must outlive the composer. Without withImages the
// image operation stays empty, which is how the missing configuration is tested. A delay keeps the
// image send running long enough to try a second one.
MyChatTextField::Operations recording(Sent &sent, bool withImages = true, int imageDelayMs = 0)
{
    MyChatTextField::Operations ops;
    ops.onSend = [&sent](const QString &text) { sent.texts << text; };
    if (withImages)
        ops.onSendImage = [&sent, imageDelayMs](QStringList files,
                                                QString caption) -> QCoro::Task<> {
            // Recorded before the pause, so a test can see the send while it is still in progress.
            sent.images.append({files, caption});
            if (imageDelayMs > 0) {
                auto pause = QCoro::sleepFor(std::chrono::milliseconds(imageDelayMs));
                co_await pause;
            }
        };
    return ops;
}

// The same button sends or starts dictation, depending on the composer's mode. The assertion
// leaves only this helper when it fails; the calling test goes on.
void pressAction(MyChatTextField *composer)
{
    QWidget *action = composer->actionButton();
    ASSERT_TRUE(action->isVisible());
    zara::test::click(action);
}

// Gives an empty string when no toast is up, so a comparison fails cleanly instead of reading a
// null widget.
QString fieldToastText()
{
    QWidget *card = MyToast::current();
    if (!card)
        return {};
    return zara::test::visibleTexts(card).join(QLatin1Char(' '));
}

// Compares the direct parent folder, so a file in a subfolder does not count as inside. Only the
// paths are compared; the file need not exist.
bool inFolder(const QString &path, const QString &folder)
{
    return QFileInfo(path).absolutePath() == QFileInfo(folder).absoluteFilePath();
}

// Goes through the real clipboard and the shortcut, so the composer's own paste handling runs.
// Whatever the clipboard held before is replaced.
void pasteText(QPlainTextEdit *field, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    zara::test::pressKey(field, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

TEST(MyChatTextField, EnterSendsTrimmedTextShiftEnterBreaksTheLine)
{
    Sent sent;
    ComposerStage stage(recording(sent));
    QPlainTextEdit *field = stage.composer->textField();
    field->setFocus();
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }, 2000));

    // Enter in an empty field sends nothing and does not take the focus away.
    zara::test::pressKey(field, Qt::Key_Return);
    EXPECT_TRUE(sent.texts.isEmpty());
    EXPECT_TRUE(sent.images.isEmpty());
    EXPECT_TRUE(field->hasFocus());

    zara::test::typeText(field, QStringLiteral("  Chào anh"));
    EXPECT_EQ(stage.composer->mode(), MyChatTextField::InputType::text);
    zara::test::pressKey(field, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(stage.composer->text(), QStringLiteral("  Chào anh\n"));
    // A selection is replaced by the line break.
    zara::test::typeText(field, QStringLiteral("xyz"));
    QTextCursor cursor = field->textCursor();
    // Selects the three letters just typed, so the line break below has to replace "xyz" and not
    // follow it.
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 3);
    field->setTextCursor(cursor);
    // The keypad's Enter must act like Return, which was used for the first line break.
    zara::test::pressKey(field, Qt::Key_Enter, Qt::ShiftModifier);
    EXPECT_EQ(stage.composer->text(), QStringLiteral("  Chào anh\n\n"));
    EXPECT_TRUE(sent.texts.isEmpty());

    zara::test::typeText(field, QStringLiteral("ạ "));
    zara::test::pressKey(field, Qt::Key_Return);
    // Only the ends are trimmed: the leading spaces and the last one go, while both line breaks
    // inside the text stay.
    EXPECT_EQ(sent.texts, QStringList{QStringLiteral("Chào anh\n\nạ")});
    EXPECT_TRUE(stage.composer->text().isEmpty());
    // With the field empty again the button returns to dictation, and the focus stays so the user
    // can type on.
    EXPECT_EQ(stage.composer->mode(), MyChatTextField::InputType::voice);
    EXPECT_TRUE(field->hasFocus());
}

TEST(MyChatTextField, PendingPicturesLeaveWithTheTextAsOneCaptionedSend)
{
    Sent sent;
    ComposerStage stage(recording(sent));
    const QStringList picked{stage.pictureFile(QStringLiteral("a.png")),
                             stage.pictureFile(QStringLiteral("b.png"), Qt::blue)};
    // Each opening of the picker uses up one queued answer, so the answer has to be there before
    // the click.
    stage.dialogs->answers.push_back(picked);
    zara::test::click(stage.composer->imageButton());
    EXPECT_EQ(stage.dialogs->lastFilter, (QStringList{"bmp", "gif", "jpeg", "jpg", "png"}));
    EXPECT_EQ(stage.composer->pendingImages(), picked);
    EXPECT_EQ(stage.composer->previewTiles().size(), 2);
    EXPECT_TRUE(stage.composer->previewStrip()->isVisible());

    zara::test::typeText(stage.composer->textField(), QStringLiteral(" Ảnh mẫu  "));
    zara::test::pressKey(stage.composer->textField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !sent.images.isEmpty(); }, 2000));
    // A little more time, so that a wrongly repeated send would show up in the count below.
    spin(10);
    ASSERT_EQ(sent.images.size(), 1);
    EXPECT_EQ(sent.images[0].first, picked);
    // The caption is trimmed just like a text message: " Ảnh mẫu  " arrives as "Ảnh mẫu".
    EXPECT_EQ(sent.images[0].second, QStringLiteral("Ảnh mẫu"));
    // The text has gone out as the caption and must not be sent a second time as a message.
    EXPECT_TRUE(sent.texts.isEmpty());
    EXPECT_TRUE(stage.composer->pendingImages().isEmpty());
    EXPECT_TRUE(stage.composer->text().isEmpty());
}

TEST(MyChatTextField, WithoutAnImageOperationTheUserIsToldAndThePicturesStay)
{
    Sent sent;
    ComposerStage stage(recording(sent, false));
    const QStringList picked{stage.pictureFile(QStringLiteral("a.png"))};
    stage.dialogs->answers.push_back(picked);
    zara::test::click(stage.composer->imageButton());
    pressAction(stage.composer);
    ASSERT_TRUE(waitUntil([] { return MyToast::current() != nullptr; }, 2000));
    EXPECT_EQ(fieldToastText(), QStringLiteral("Lỗi cấu hình: Không thể gửi ảnh"));
    // The failed attempt drops nothing and ends the sending state, so the pictures can still be
    // sent or removed.
    EXPECT_EQ(stage.composer->pendingImages(), picked);
    EXPECT_FALSE(stage.composer->isSending());
    EXPECT_TRUE(sent.texts.isEmpty());
}

TEST(MyChatTextField, ASendInProgressBlocksTheNextAndVanishedFilesAreDropped)
{
    Sent sent;
    ComposerStage stage(recording(sent, true, 300));
    const QString kept = stage.pictureFile(QStringLiteral("kept.png"));
    const QString gone = stage.pictureFile(QStringLiteral("gone.png"));
    stage.dialogs->answers.push_back({gone, kept});
    zara::test::click(stage.composer->imageButton());
    // Deleted after it was picked, so it is still pending when the send starts and has to be
    // sorted out there.
    ASSERT_TRUE(QFile::remove(gone));

    pressAction(stage.composer);
    // Checked without waiting: the flag must be set before the click returns, or a quick second
    // press could slip through.
    EXPECT_TRUE(stage.composer->isSending());
    // While the first send waits, the button is busy and Enter is ignored.
    EXPECT_TRUE(stage.composer->actionButton()->options().loading);
    zara::test::pressKey(stage.composer->textField(), Qt::Key_Return);
    // Called directly as well, so the guard must be in send itself and not only in the key
    // handling.
    stage.composer->send();
    ASSERT_TRUE(waitUntil([&] { return !stage.composer->isSending(); }, 3000));
    // Three attempts gave one send, and it holds only the file that still exists.
    ASSERT_EQ(sent.images.size(), 1);
    EXPECT_EQ(sent.images[0].first, QStringList{kept});
    EXPECT_TRUE(stage.composer->pendingImages().isEmpty());

    // All pending files gone: the text goes out as a message.
    const QString lost = stage.pictureFile(QStringLiteral("lost.png"));
    stage.dialogs->answers.push_back({lost});
    zara::test::click(stage.composer->imageButton());
    zara::test::typeText(stage.composer->textField(), QStringLiteral("chỉ chữ"));
    QFile::remove(lost);
    // The only picture is gone by now, so the text takes the plain text callback and no image send
    // with an empty list is made.
    zara::test::pressKey(stage.composer->textField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !sent.texts.isEmpty(); }, 2000));
    EXPECT_EQ(sent.texts, QStringList{QStringLiteral("chỉ chữ")});
    EXPECT_EQ(sent.images.size(), 1);
}

// Real paste actions take the host's clipboard picture; each becomes its own file in the private
// area.
TEST(MyChatTextField, CtrlVAndThePasteButtonAddTheClipboardPicture)
{
    Sent sent;
    ComposerStage stage(recording(sent));
    // The clipboard's picture is 8x8 and the host's is 30x20, so the size read back below tells
    // which of them was written to the file.
    QGuiApplication::clipboard()->setImage(QImage(8, 8, QImage::Format_RGB32));
    stage.hostPicture = zara::test::pngBytes({30, 20}, Qt::green);
    ASSERT_TRUE(waitUntil([&] { return stage.composer->pasteButton()->isVisible(); }));
    EXPECT_EQ(stage.composer->pasteButton()->options().image,
              QStringLiteral("assets/icons/composer_photo_clipboard.svg"));

    // The shortcut, the button and the field's own paste are tried in turn. Each is waited for
    // before the next, so the count shows that every one of them added exactly one picture.
    zara::test::pressKey(stage.composer->textField(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return stage.composer->pendingImages().size() == 1; }, 2000));
    zara::test::click(stage.composer->pasteButton());
    ASSERT_TRUE(waitUntil([&] { return stage.composer->pendingImages().size() == 2; }, 2000));
    // The field's own paste (its context menu's "Paste") goes the same way.
    stage.composer->textField()->paste();
    ASSERT_TRUE(waitUntil([&] { return stage.composer->pendingImages().size() == 3; }, 2000));
    // Takes away the third picture again, so the checks below and the later counts start from two.
    stage.composer->removeImage(2);
    const QStringList files = stage.composer->pendingImages();
    // The same picture pasted twice must give two files, or removing or editing one would touch
    // the other.
    EXPECT_NE(files[0], files[1]);
    for (const QString &file : files) {
        EXPECT_TRUE(inFolder(file, stage.files->path())) << file.toStdString();
        EXPECT_TRUE(
            QFileInfo(file).fileName().startsWith(QLatin1String("pasted_clipboard_image_")));
        EXPECT_EQ(QImage(file).size(), QSize(30, 20));
    }
    EXPECT_TRUE(stage.composer->previewsShown());
    // Pending pictures alone are enough for text mode, since there is something to send although
    // the field is empty.
    EXPECT_EQ(stage.composer->mode(), MyChatTextField::InputType::text);
    EXPECT_TRUE(stage.composer->text().isEmpty());

    // A pasted text that came with a picture (not a typed word) gives way to the picture.
    zara::test::typeText(stage.composer->textField(), QStringLiteral("Gửi "));
    // The host still offers its picture here, so the pasted file name is dropped and only the
    // typed "Gửi " remains.
    pasteText(stage.composer->textField(), QStringLiteral("ảnh chụp màn hình.png"));
    ASSERT_TRUE(waitUntil([&] { return stage.composer->pendingImages().size() == 3; }, 2000));
    EXPECT_EQ(stage.composer->text(), QStringLiteral("Gửi "));
    stage.composer->removeImage(2);

    // Text on the clipboard and no picture from the host: the button shows the text icon and
    // pressing it adds nothing; a text is never read as a path.
    stage.hostPicture.reset();
    // This text is the path of a picture that really exists, so it would be added if the composer
    // ever took a text for a path.
    QGuiApplication::clipboard()->setText(files[0]);
    ASSERT_TRUE(waitUntil([&] {
        return stage.composer->pasteButton()->options().image ==
               QStringLiteral("assets/icons/composer_clipboard.svg");
    }));
    zara::test::click(stage.composer->pasteButton());
    // There is no event to wait for when nothing should happen, so the test gives a wrong result
    // some time to appear.
    spin(50);
    EXPECT_EQ(stage.composer->pendingImages().size(), 2);

    // Bytes that are no picture are refused.
    stage.hostPicture = QByteArray("<html>not a picture</html>");
    // The host does answer this time, so the bytes themselves have to be checked before a file is
    // accepted.
    zara::test::click(stage.composer->pasteButton());
    spin(50);
    EXPECT_EQ(stage.composer->pendingImages().size(), 2);
}

TEST(MyChatTextField, TypingNeverReadsTheClipboard)
{
    Sent sent;
    ComposerStage stage(recording(sent));
    // A picture is ready at the host, so a read caused by typing would show both in the counter
    // and as a pending picture.
    stage.hostPicture = zara::test::pngBytes({10, 10}, Qt::red);
    QPlainTextEdit *field = stage.composer->textField();
    zara::test::typeText(field, QStringLiteral("Xin chào quý khách, cảm ơn đã liên hệ"));
    // An input method commits whole phrases at once.
    QInputMethodEvent commit(QString(), {});
    // The whole phrase arrives in one event without key presses, which makes it look much like a
    // paste. It must still be taken as typing.
    commit.setCommitString(QStringLiteral(" Chúng tôi sẽ phản hồi sớm nhất có thể"));
    QApplication::sendEvent(field, &commit);
    spin(50);
    EXPECT_EQ(stage.clipboardReads, 0);
    EXPECT_TRUE(stage.composer->pendingImages().isEmpty());
    EXPECT_EQ(stage.composer->text(), QStringLiteral("Xin chào quý khách, cảm ơn đã liên hệ Chúng "
                                                     "tôi sẽ phản hồi sớm nhất có thể"));
}

TEST(MyChatTextField, APastedPictureAddressOpensTheSheetWithoutItsQuery)
{
    Sent sent;
    ComposerStage stage(recording(sent));
    QPlainTextEdit *field = stage.composer->textField();
    zara::test::typeText(field, QStringLiteral("Xem "));
    QStringList opened;
    // Connected before the paste, as the signal would otherwise be missed.
    QObject::connect(stage.composer, &MyChatTextField::urlSheetOpened,
                     [&](const QString &url) { opened << url; });
    pasteText(field, QStringLiteral("https://h/p/a.PNG?x=1"));
    ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); }, 2000));
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://h/p/a.PNG")});
    EXPECT_EQ(stage.composer->text(), QStringLiteral("Xem "));

    // Not a picture address, or not absolute: the text stays and nothing opens.
    for (const QString &text : {QStringLiteral("https://h/p/a.pdf"), QStringLiteral("p/a.png"),
                                QStringLiteral("file:///tmp/a.png")}) {
        // Emptied for each text, so the whole field can be compared with what was pasted.
        field->clear();
        pasteText(field, text);
        spin(50);
        EXPECT_EQ(stage.composer->text(), text);
    }
    // Still the one opening from the first address; none of the three texts added another.
    EXPECT_EQ(opened.size(), 1);
}

// The sheet against a loopback server: only a real picture with status 200 becomes a file.
TEST(MyChatTextField, TheAddressSheetTakesOnlyRealPictures)
{
    FakeBackend backend;
    backend.on("GET", "/a.png",
               FakeResponse::text(zara::test::pngBytes({64, 48}, Qt::red), 200, "image/png"));
    // The name says jpg but the bytes are PNG. It is accepted below, so the content decides and
    // not the extension.
    backend.on("GET", "/b.jpg",
               FakeResponse::text(zara::test::pngBytes({20, 20}, Qt::blue), 200, "image/png"));
    backend.on("GET", "/missing.png", FakeResponse::empty(404));
    // The status is 200 and the name ends in png, so only a look at the content can reject it.
    backend.on("GET", "/page.png",
               FakeResponse::text("<html><body>hi</body></html>", 200, "text/html"));
    FakeResponse moved = FakeResponse::empty(302);
    // The redirect points at a local file, which must be neither followed nor read.
    moved.withHeader("Location", "file:///etc/passwd");
    backend.on("GET", "/moved.png", moved);
    HttpClientOptions options;
    options.caCertificates = backend.caCertificates();
    options.receiveTimeout = std::chrono::seconds(5);
    Sent sent;
    ComposerStage stage(recording(sent), std::make_shared<PlainHttpClient>(options));
    QPlainTextEdit *field = stage.composer->textField();

    for (const char *path : {"/missing.png", "/page.png", "/moved.png"}) {
        SCOPED_TRACE(path);
        const int before = int(backend.requests().size());
        pasteText(field, backend.url(QString::fromLatin1(path)));
        // The request is waited for first, because the route count is also 1 before the sheet
        // opens and would pass too early on its own.
        ASSERT_TRUE(waitUntil([&] { return int(backend.requests().size()) > before; }, 5000));
        // One route means that the sheet has closed itself and only the page below is left.
        ASSERT_TRUE(waitUntil([&] { return stage.routeCount() == 1; }, 5000));
        EXPECT_TRUE(stage.composer->pendingImages().isEmpty());
        EXPECT_TRUE(stage.composer->text().isEmpty());
    }
    // Pasted addresses can lead to other servers, so the download must not carry the user's login.
    EXPECT_TRUE(backend.lastRequest().header("Authorization").isEmpty());

    for (const char *path : {"/a.png", "/b.jpg"}) {
        pasteText(field, backend.url(QString::fromLatin1(path)));
        PastedUrlImage *sheet = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                // Looked up afresh on each try, because the sheet may not exist yet. Comparing the
                // address keeps a sheet left from the round before from being taken for this one.
                sheet = nullptr;
                for (PastedUrlImage *shown : stage.window.findChildren<PastedUrlImage *>()) {
                    if (shown->url() == backend.url(QString::fromLatin1(path)))
                        sheet = shown;
                }
                return sheet && sheet->isLoaded();
            },
            5000));
        if (QString::fromLatin1(path) == QLatin1String("/a.png")) {
            zara::test::saveScreenshot(&stage.window, QStringLiteral("composer_url_sheet"), 100);
            // Edit, then Send: the edited picture goes back, without a second download.
            const int requests = int(backend.requests().size());
            zara::test::click(sheet->editButton());
            ImageEditorPage *editor = nullptr;
            // The assignment inside the condition is meant: it keeps the editor for the steps
            // below and ends the wait once the pointer is not null.
            ASSERT_TRUE(waitUntil(
                [&] { return (editor = stage.window.findChild<ImageEditorPage *>()); }, 2000));
            editor->rotate();
            zara::test::click(editor->doneButton());
            ASSERT_TRUE(waitUntil([&] { return sheet->isEdited(); }, 2000));
            // The editor worked on the bytes already loaded; a changed count would mean the
            // picture was fetched again.
            EXPECT_EQ(int(backend.requests().size()), requests);
        }
        zara::test::click(sheet->sendButton());
        ASSERT_TRUE(waitUntil([&] { return stage.routeCount() == 1; }, 5000));
    }
    const QStringList files = stage.composer->pendingImages();
    ASSERT_EQ(files.size(), 2);
    EXPECT_NE(files[0], files[1]);
    // The first picture was turned by a quarter, so 64x48 became 48x64. The second was sent
    // unedited and keeps its size.
    EXPECT_EQ(QImage(files[0]).size(), QSize(48, 64));
    EXPECT_EQ(QImage(files[1]).size(), QSize(20, 20));
    for (const QString &file : files)
        EXPECT_TRUE(inFolder(file, stage.files->path())) << file.toStdString();
}

// An edited picture replaces its tile with a file of the private area, which is the owner's
// alone and goes with the area.
TEST(MyChatTextField, EditingAPendingPictureWritesItIntoThePrivateArea)
{
    Sent sent;
    ComposerStage stage(recording(sent));
    const QString original = stage.pictureFile(QStringLiteral("photo.png"));
    // The picture to edit is the second of the two, so the test also shows that the right tile is
    // replaced.
    stage.dialogs->answers.push_back(
        {stage.pictureFile(QStringLiteral("first.png"), Qt::yellow), original});
    zara::test::click(stage.composer->imageButton());
    zara::test::typeText(stage.composer->textField(), QStringLiteral("Ảnh sản phẩm"));
    zara::test::saveScreenshot(&stage.window, QStringLiteral("composer_pending"), 100);

    zara::test::click(MyChatTextField::editButtonOf(stage.composer->previewTiles().at(1)));
    ImageEditorPage *editor = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (editor = stage.window.findChild<ImageEditorPage *>()); }, 2000));
    zara::test::click(editor->rotateButton());
    zara::test::saveScreenshot(&stage.window, QStringLiteral("composer_image_editor"), 50);
    zara::test::click(editor->doneButton());
    // The edited file takes the place of the original at the same index, so a changed path there
    // means the edit has been written.
    ASSERT_TRUE(waitUntil([&] { return stage.composer->pendingImages().at(1) != original; }, 2000));
    const QString edited = stage.composer->pendingImages().at(1);
    EXPECT_TRUE(QFileInfo(edited).fileName().startsWith(QLatin1String("edited_")));
    EXPECT_TRUE(inFolder(edited, stage.files->path()));
    // A quarter turn swaps the sides, so 40x60 shows that the rotated picture was saved.
    EXPECT_EQ(QImage(edited).size(), QSize(40, 60));
    const QFileDevice::Permissions folder = QFileInfo(stage.files->path()).permissions();
    // Only rights of the group and of others are in the mask, so an empty result means that none
    // of those listed is granted.
    EXPECT_EQ(folder & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
                        QFileDevice::ExeOther | QFileDevice::ExeGroup),
              QFileDevice::Permissions());

    // Removing a tile keeps the text mode while text is in the field.
    zara::test::click(MyChatTextField::removeButtonOf(stage.composer->previewTiles().at(0)));
    // The edited picture moves up to index 0 once the tile before it is removed.
    EXPECT_EQ(stage.composer->pendingImages(), QStringList{edited});
    EXPECT_EQ(stage.composer->mode(), MyChatTextField::InputType::text);

    // Clearing the area deletes the edited file too, so no copy of the user's picture stays
    // behind.
    stage.files->removeAll();
    EXPECT_FALSE(QFileInfo::exists(edited));
}

// Where speech is unavailable the dictation sheet closes at once and changes nothing.
TEST(MyChatTextField, DictationClosesAtOnceWithoutSpeech)
{
    Sent sent;
    ComposerStage stage(recording(sent));
    // Blank text counts as empty, so the composer stays in voice mode and the button shows the
    // microphone.
    zara::test::typeText(stage.composer->textField(), QStringLiteral("   "));
    EXPECT_EQ(stage.composer->mode(), MyChatTextField::InputType::voice);
    EXPECT_EQ(stage.composer->actionButton()->options().image,
              QStringLiteral("assets/icons/composer_microphone.svg"));
    pressAction(stage.composer);
    // Back to one route without any input from the test: the sheet has closed by itself.
    ASSERT_TRUE(waitUntil([&] { return stage.routeCount() == 1; }, 3000));
    // The three spaces are still there, so closing the sheet neither trimmed nor replaced the
    // text.
    EXPECT_EQ(stage.composer->text(), QStringLiteral("   "));
    EXPECT_TRUE(sent.texts.isEmpty());
}

// A picked video goes out at once as a copy in the private area; a document as it is.
TEST(MyChatTextField, VideosAndDocumentsGoOutAtOnce)
{
    QStringList videos, documents;
    MyChatTextField::Operations ops;
    ops.onSend = [](const QString &) {};
    ops.onSendVideo = [&](const QString &file) { videos << file; };
    ops.onSendFile = [&](const QString &file) { documents << file; };
    ComposerStage stage(ops);
    const QString video = stage.temp.filePath(QStringLiteral("clip.mp4"));
    {
        QFile file(video);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The content is no video and is sent all the same, so the composer does not check the
        // bytes here.
        file.write("not really a video");
    }
    stage.dialogs->answers.push_back({video});
    zara::test::click(stage.composer->videoButton());
    EXPECT_EQ(stage.dialogs->lastFilter, QStringList{QStringLiteral("mp4")});
    // Checked without waiting, since the callback runs before the click returns. The assertion
    // protects the index used below.
    ASSERT_EQ(videos.size(), 1);
    // The callback gets the path of the copy, so later changes to the picked file do not reach the
    // one being sent.
    EXPECT_NE(videos[0], video);
    EXPECT_TRUE(inFolder(videos[0], stage.files->path()));
    EXPECT_TRUE(videos[0].endsWith(QLatin1String(".mp4")));

    stage.dialogs->answers.push_back({video});
    zara::test::click(stage.composer->attachButton());
    EXPECT_EQ(stage.dialogs->lastFilter.size(), 22);
    // The same file picked as a document keeps its own path; no copy is made.
    EXPECT_EQ(documents, QStringList{video});
    // A cancelled picker sends nothing.
    zara::test::click(stage.composer->attachButton());
    // No answer was queued for this click, which stands for a cancelled picker.
    EXPECT_EQ(documents.size(), 1);
    EXPECT_TRUE(stage.composer->pendingImages().isEmpty());
}

// Every download of the chat screens (pasted addresses, saved pictures and videos) keeps to the
// picture limits, and they share one private file area.
TEST(ChatMediaClient, KeepsThePictureLimitsAndOneFileArea)
{
    const auto downloads = chatting::ChatMediaClient::shared();
    // The limits can only be read from the concrete class, and the null check below fails the test
    // if shared() returns another kind.
    const auto *plain = dynamic_cast<const chatting::PlainChatMediaDownloads *>(downloads.get());
    ASSERT_NE(plain, nullptr);
    // 64 MiB, that is 67108864 bytes.
    EXPECT_EQ(plain->client().options().maxResponseBytes, qint64(64) * 1024 * 1024);
    EXPECT_EQ(plain->client().options().totalTimeout, std::chrono::minutes(2));
    // Repeated calls must give the same object; a new client or file area per call would split
    // what the chat screens are meant to share.
    EXPECT_EQ(chatting::ChatMediaClient::shared(), downloads);
    const auto files = chatting::ChatMediaClient::files();
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(files->isValid());
    EXPECT_EQ(chatting::ChatMediaClient::files(), files);
}
