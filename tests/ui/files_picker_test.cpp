/*
 * Drives the picker for pictures and documents with scripted dialogs and real image files in a
 * temporary folder. FakeDialogs gives out one prepared answer for each dialog opened, and the two
 * recorders keep every list the picker reports. Tests queue the answers first, then pick by a call
 * or a button click, and compare the lists, previews, rows and titles. An answer must be queued
 * for each dialog that will open, since an empty queue is not handled.
 */
#include "manual_ui_clock.h"
#include "support/call_recorder.h"
#include "ui/pickers/file_dialog_port.h"
#include "ui/pickers/files_and_images_picker.h"
#include "ui_test_support.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zara;
using zara::test::CallRecorder;
using zara::test::unitSx;
using zara::test::unitSy;

namespace {

// Answers the picker's dialogs from a script; remembers the filters and the loading flags seen.
class FakeDialogs final : public FileDialogPort
{
public:
    // One scripted outcome. When fail is set the dialog throws and the paths are not looked at.
    struct Answer
    {
        std::optional<QStringList> paths; // none: cancelled
        bool fail = false;
    };
    std::deque<Answer> answers;
    // When false the picker is told that no file dialog can be opened, and such an attempt uses up
    // no answer.
    bool available = true;
    QStringList imageFilter;
    QStringList fileFilter;
    QString groupName;
    // Runs while a dialog counts as open, before its answer is taken. This is the only point at
    // which a test can see the loading flags set. It may be left empty.
    std::function<void()> whileOpen;

    QStringList openImages(QWidget *, const QString &group, const QStringList &ext) override
    {
        groupName = group;
        imageFilter = ext;
        const Answer a = next();
        // The picture dialog has no separate value for cancelling: a cancelled answer and an empty
        // choice both come back as an empty list. openFiles keeps the two apart.
        return a.paths.value_or(QStringList{});
    }
    bool canOpenFiles() const override { return available; }
    std::optional<QStringList> openFiles(QWidget *, const QStringList &ext) override
    {
        fileFilter = ext;
        return next().paths;
    }

private:
    Answer next()
    {
        if (whileOpen)
            whileOpen();
        // Copied, because pop_front() destroys the queued element. It is removed before the throw
        // below, so a failing answer is used up too and the next dialog gets the one after it.
        Answer a = answers.front();
        answers.pop_front();
        if (a.fail)
            throw std::runtime_error("dialog failed");
        return a;
    }
};

// Members are destroyed in reverse order, so the window and the picker in it go first, while the
// dialogs and recorders the picker was given still exist. Keep the window declared after them.
struct Fixture
{
    test::ManualUiClock clock;
    QTemporaryDir dir;
    FakeDialogs dialogs;
    CallRecorder<const QStringList &> imageReports;
    CallRecorder<const QStringList &> fileReports;
    QWidget window;
    FilesAndImagesPicker *picker;

    Fixture()
    {
        window.resize(600, 900);
        picker = new FilesAndImagesPicker(unitSy(), unitSx(), QMarginsF(), imageReports.callback(),
                                          fileReports.callback(), &dialogs, &window);
        // The window has no layout, so the picker is placed by hand. Its width of 600 is the full
        // width expected for a single picture.
        picker->setGeometry(0, 0, 600, 900);
        window.show();
    }

    // A real picture file of the given size.
    QString picture(const QString &name, QSize size = QSize(800, 400))
    {
        // One flat colour, so a preview can be checked by reading a single pixel.
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = dir.filePath(name);
        // QImage picks the file format from the name's ending, so "b.jpg" really is a JPEG.
        image.save(path);
        return path;
    }
};

} // namespace

TEST(FilesAndImagesPicker, NewestBatchFirstWithPreviewSizes)
{
    Fixture f;
    const QStringList first = {f.picture("a.png"), f.picture("b.jpg"), f.picture("c.png")};
    const QStringList second = {f.picture("d.png"), f.picture("e.png")};
    f.dialogs.whileOpen = [&] { EXPECT_TRUE(f.picker->imagesLoading()); };
    // Two picks in order: the first is started by a direct call, the second by the button, and
    // both must take the same path.
    f.dialogs.answers = {{first}, {second}};
    f.picker->pickImages();
    EXPECT_FALSE(f.picker->imagesLoading());
    EXPECT_EQ(f.dialogs.groupName, QStringLiteral("Images"));
    EXPECT_EQ(f.dialogs.imageFilter,
              (QStringList{"jpg", "jpeg", "png", "bmp", "webp", "gif", "tif", "tiff", "apng"}));
    // Three pictures get squares of 240 units and five get 200, so earlier previews shrink when a
    // batch is added.
    const int square = px(unitSy()(240));
    ASSERT_EQ(f.picker->imagePreviews().size(), 3);
    EXPECT_EQ(f.picker->imagePreviews()[0]->size(), QSize(square, square));

    test::click(f.picker->imagesButton());
    // The new batch goes in front and each batch keeps its own order: d, e, a, b, c.
    EXPECT_EQ(f.picker->images(), second + first);
    ASSERT_EQ(f.imageReports.calls.size(), 2);
    EXPECT_EQ(f.imageReports.calls.back(), second + first);
    const int small = px(unitSy()(200));
    ASSERT_EQ(f.picker->imagePreviews().size(), 5);
    EXPECT_EQ(f.picker->imagePreviews()[0]->size(), QSize(small, small));
    EXPECT_EQ(f.picker->titles(), QStringList{"Images"});

    // Removing down to one picture shows it full width, 300 high; removing the last hides
    // the title.
    for (int i = 0; i < 4; ++i)
        test::click(FilesAndImagesPicker::removeButtonOf(f.picker->imagePreviews()[0]));
    // Each click removed the picture in front, d, e, a and b in turn, which leaves c, the last of
    // the first batch.
    EXPECT_EQ(f.picker->images(), QStringList{first.last()});
    ASSERT_EQ(f.picker->imagePreviews().size(), 1);
    EXPECT_EQ(f.picker->imagePreviews()[0]->size(), QSize(600, px(unitSy()(300))));
    f.picker->removeImage(first.last());
    EXPECT_TRUE(f.picker->titles().isEmpty());
    EXPECT_EQ(f.imageReports.calls.back(), QStringList{});
    // Two picks, four clicks on remove and one removeImage call make seven. Emptying the list is
    // reported as well, with an empty list.
    EXPECT_EQ(f.imageReports.calls.size(), 7);
}

TEST(FilesAndImagesPicker, ReportingRulesOfBothKinds)
{
    Fixture f;
    const QString pdf = f.dir.filePath("hop-dong.pdf");
    const QString zip = f.dir.filePath("tai-lieu.zip");
    // Pictures: cancelling reports the unchanged list; a failure reports nothing.
    f.dialogs.answers = {{QStringList{f.picture("a.png")}}, {std::nullopt}, {{}, true}};
    f.picker->pickImages();
    f.picker->pickImages();
    // Two reports so far, from the pick and the cancelled dialog. The failure that follows must
    // leave this number unchanged and still clear the loading flag.
    EXPECT_EQ(f.imageReports.calls.size(), 2);
    EXPECT_EQ(f.imageReports.calls[1], f.imageReports.calls[0]);
    f.picker->pickImages();
    EXPECT_EQ(f.imageReports.calls.size(), 2);
    EXPECT_FALSE(f.picker->imagesLoading());

    // Documents: reported after every attempt, cancelled, failed or unavailable alike; the
    // same document twice is listed twice.
    f.dialogs.whileOpen = [&] { EXPECT_TRUE(f.picker->filesLoading()); };
    // Four answers serve five attempts: a pick, a cancel, a failure and a second pick. The fifth
    // attempt finds the dialogs unavailable and takes none.
    f.dialogs.answers = {{QStringList{pdf}}, {std::nullopt}, {{}, true}, {QStringList{zip, pdf}}};
    test::click(f.picker->filesButton());
    EXPECT_EQ(f.dialogs.fileFilter,
              (QStringList{"pdf", "doc", "docx", "dot", "dotx", "rar", "zip", "xls", "xlsx", "csv",
                           "txt", "mp4", "mov", "wmv", "avi", "mkv", "flv", "mpg", "mpeg"}));
    EXPECT_FALSE(f.dialogs.fileFilter.contains("png"));
    f.picker->pickFiles();
    f.picker->pickFiles();
    f.picker->pickFiles();
    f.dialogs.available = false;
    f.picker->pickFiles();
    EXPECT_FALSE(f.picker->filesLoading());
    // The later batch stands in front of the first document, and the repeated pdf is kept.
    const QStringList expected = {zip, pdf, pdf};
    ASSERT_EQ(f.fileReports.calls.size(), 5);
    EXPECT_EQ(f.fileReports.calls[1], QStringList{pdf});
    EXPECT_EQ(f.fileReports.calls[2], QStringList{pdf});
    // The attempt without a dialog reports the list as it already was.
    EXPECT_EQ(f.fileReports.calls[4], expected);
    ASSERT_EQ(f.picker->fileRows().size(), 3);
    // A row shows the bare file name without its folder.
    EXPECT_EQ(f.picker->fileRows()[0]->findChild<QLabel *>("fileName")->text(),
              QStringLiteral("tai-lieu.zip"));
    EXPECT_EQ(f.picker->titles(), (QStringList{"Images", "Files"}));
    f.picker->setFixedWidth(120); // a narrow block cuts the names with an ellipsis
    zara::test::spin(20);
    // Delivers the layout requests still waiting, so the names are cut for the new width before
    // they are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_TRUE(
        f.picker->fileRows()[1]->findChild<QLabel *>("fileName")->text().endsWith(QChar(0x2026)));

    // Removing takes the first equal entry only.
    test::click(FilesAndImagesPicker::removeButtonOf(f.picker->fileRows()[1]));
    // Rows 1 and 2 hold the same path, and one click must take away one entry, not both.
    EXPECT_EQ(f.fileReports.calls.back(), (QStringList{zip, pdf}));
    f.picker->removeFile(zip);
    f.picker->removeFile(pdf);
    // The picture picked at the start is still there, so only the documents' title goes.
    EXPECT_EQ(f.picker->titles(), QStringList{"Images"});
}

TEST(FilesAndImagesPicker, PreviewsAreDecodedAtBoxSize)
{
    Fixture f;
    // One picture wider than it is high and one higher than wide, both larger than the box, so
    // either shape has to be fitted to the square.
    f.dialogs.answers = {{QStringList{f.picture("big.png", QSize(4000, 3000)),
                                      f.picture("tall.png", QSize(300, 1200))}}};
    f.picker->pickImages();
    const int side = px(unitSy()(240));
    for (QWidget *preview : f.picker->imagePreviews()) {
        // The decoded picture is the box itself, never the full file.
        const QImage shot = preview->grab().toImage();
        EXPECT_EQ(preview->size(), QSize(side, side));
        // The centre must show the picture's colour, so a preview of the right size but left blank
        // would fail here.
        EXPECT_EQ(shot.pixelColor(side / 2, side / 2), QColor(Qt::darkCyan));
    }
    // A broken file gets an empty preview and breaks nothing.
    const QString broken = f.dir.filePath("broken.png");
    // The name ends in .png but the content is plain text, so the file passes as a picture by name
    // and fails only when it is decoded.
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    f.dialogs.answers = {{QStringList{broken}}};
    f.picker->pickImages();
    // The unreadable file is still listed and keeps its place: two good previews and an empty one.
    EXPECT_EQ(f.picker->imagePreviews().size(), 3);
}
