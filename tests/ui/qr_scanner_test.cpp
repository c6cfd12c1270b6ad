/*
 * Feeds the scanner page QR codes drawn on the spot and counts what comes out as a detected link
 * or a failure. Codes enter by three ways: a picked picture, a live frame and an already decoded
 * barcode. ScannerPage wires the scanner's callbacks to its own counters and pushes the scanner on
 * a navigator, so that dialogs and closing show up as a change in the number of routes. The state
 * of the QR plug-in belongs to the whole process, so the tests that depend on it run their body in
 * a child process.
 */
#include "platform/plugins/plugin_library.h"
#include "sheet_test_stage.h"
#include "support/call_recorder.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/dialogs/error_dialog.h"
#include "ui/dialogs/show_app_dialog.h"
#include "ui/navigation/page_route.h"
#include "ui/qr/qr_code_scanner.h"
#include "ui/qr/qr_decoder.h"
#include "ui/qr/qr_plugin.h"
#include "ui_test_support.h"

#include <QImage>
#include <QTemporaryDir>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::CallRecorder;
using zara::test::SheetStage;

namespace {

// A QR code holding text, drawn by the library's writer with a quiet zone.
QImage qrImage(const QString &text, int size = 240)
{
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setMargin(4);
    const ZXing::BitMatrix matrix = writer.encode(text.toStdString(), size, size);
    // The image takes its size from the matrix the writer returned and not from the size asked
    // for, so the loops below cannot run past either.
    QImage image(matrix.width(), matrix.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x)
            image.setPixel(x, y, matrix.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    return image;
}

// A white frame of the same size and format as qrImage's default, so that only the missing code
// sets it apart.
QImage blank()
{
    QImage image(240, 240, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    return image;
}

// The scanner page pushed over a page, answering picked files from `picked`.
struct ScannerPage
{
    SheetStage stage;
    CallRecorder<const QString &> detected;
    int failures = 0;
    QString picked;
    QrCodeScanner *scanner = nullptr;

    // dialogs: show the scanner's own failure dialog; else failures end at once.
    explicit ScannerPage(bool dialogs = false)
    {
        QrCodeScanner::Options options;
        options.detected = detected.callback();
        if (!dialogs) {
            // The coroutine ends without waiting for anything, so the failure counts as dealt with
            // at once and no dialog is opened.
            options.failed = [this]() -> QCoro::Task<QVariant> {
                ++failures;
                co_return QVariant();
            };
        } else {
            // The scanner member is still null when this lambda is made. It is read through this
            // when a failure occurs, by which time the constructor has set it.
            options.failed = [this]() {
                ++failures;
                return QrCodeScanner::showFailureDialog(scanner);
            };
        }
        // The path is read at the time of the call, so each pick() can offer another file to the
        // same scanner.
        options.pickImage = [this] { return picked; };
        options.useCamera = false;
        scanner = new QrCodeScanner(options);
        stage.navigator->push(new PageRoute(scanner));
        zara::test::spin(10);
    }

    // Offers a file as if the user had chosen it. The path is set before the scanner is started on
    // it, and the events are then run so that the callbacks have arrived when the caller checks
    // the counters.
    void pick(const QString &path)
    {
        picked = path;
        scanner->analyzeImageFromFile();
        zara::test::spin(5);
    }
};

} // namespace

TEST(QrCodeScanner, PicturesTable)
{
    QTemporaryDir dir;
    auto png = [&](const QString &name, const QImage &image) {
        const QString path = dir.filePath(name + ".png");
        EXPECT_TRUE(image.save(path));
        return path;
    };
    struct Case
    {
        const char *what;
        QString path;
        bool detected;
        bool failed;
    };
    // The name ends in .png but the content is no image, so the failure has to come from reading
    // the file.
    QFile text(dir.filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    const Case cases[] = {
        {"https link with a path", png("ok", qrImage("https://prov.zara.vn/p/9f2c")), true, false},
        {"https link ending in a slash", png("slash", qrImage("https://prov.zara.vn/")), true,
         false},
        {"bare host", png("host", qrImage("prov.zara.vn")), false, true},
        {"https link without a path", png("nopath", qrImage("https://prov.zara.vn")), false, true},
        {"file link", png("file", qrImage("file:///etc/passwd")), false, true},
        {"plain http", png("http", qrImage("http://prov.zara.vn/p/1")), false, true},
        {"bare absolute path", png("path", qrImage("/p/1")), false, true},
        {"plain words", png("words", qrImage("xin chao")), false, true},
        {"no code in the picture", png("blank", blank()), false, true},
        {"not a picture", text.fileName(), false, true},
        {"picking cancelled", QString(), false, false},
    };
    for (const Case &c : cases) {
        // A scanner keeps state once it has taken a code or failed, so each case gets a page of
        // its own.
        ScannerPage page;
        page.pick(c.path);
        EXPECT_EQ(page.detected.calls.size(), c.detected ? 1 : 0) << c.what;
        EXPECT_EQ(page.failures, c.failed ? 1 : 0) << c.what;
    }
}

TEST(QrCodeScanner, OneFailureDialogAtATime)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath("bad.png");
    // A host without a scheme is readable as a code but is no accepted link, which makes it a
    // dependable failure.
    ASSERT_TRUE(qrImage("prov.zara.vn").save(bad));
    ScannerPage page(true);
    // The two routes are the page underneath and the scanner, so an open failure dialog makes
    // three.
    ASSERT_EQ(page.stage.routeCount(), 2);
    page.pick(bad);
    EXPECT_EQ(page.failures, 1);
    EXPECT_EQ(page.stage.routeCount(), 3) << "the failure dialog";
    page.pick(bad);
    // A barcode passed in directly is held back like a picked picture, so the dialog blocks
    // reports from both ways in.
    page.scanner->handleBarcode({QStringLiteral("nope")});
    EXPECT_EQ(page.failures, 1) << "suppressed while the first dialog is open";
    EXPECT_EQ(page.stage.routeCount(), 3);
    // Popping the top route closes the dialog, which ends the failure task and lets the next
    // failure be reported.
    page.stage.navigator->pop();
    zara::test::spin(5);
    page.pick(bad);
    EXPECT_EQ(page.failures, 2) << "reported again once the dialog has closed";
}

// The two blocks cover the two ways live scanning ends, by an accepted link and by a failure.
// Codes that arrive live after either one are dropped.
TEST(QrCodeScanner, LiveFramesTakeTheFirstCodeOnlyAndIgnoreFramesWithout)
{
    {
        ScannerPage page;
        page.scanner->handleFrame(blank());
        EXPECT_FALSE(page.scanner->isHandled()) << "a frame without a code is ignored";
        EXPECT_EQ(page.failures, 0);
        zara::test::spin(300);
        page.scanner->handleFrame(qrImage("https://prov.zara.vn/p/live"));
        EXPECT_EQ(page.detected.calls, QStringList({"https://prov.zara.vn/p/live"}));
        page.scanner->handleBarcode({QStringLiteral("https://prov.zara.vn/p/other")});
        EXPECT_EQ(page.detected.calls.size(), 1) << "one code per opening";
    }
    {
        ScannerPage page;
        page.scanner->handleBarcode({std::nullopt});
        EXPECT_EQ(page.failures, 1) << "a code without text is no link";
        // The link is valid and would have been detected on a fresh page. It is dropped because
        // the failure above already ended live scanning.
        page.scanner->handleBarcode({QStringLiteral("https://prov.zara.vn/p/2")});
        EXPECT_TRUE(page.detected.calls.isEmpty()) << "live scanning stays ended";
        QTemporaryDir dir;
        const QString good = dir.filePath("good.png");
        ASSERT_TRUE(qrImage("https://prov.zara.vn/p/3").save(good));
        page.pick(good);
        EXPECT_EQ(page.detected.calls, QStringList({"https://prov.zara.vn/p/3"}))
            << "the picture option still works";
    }
}

// Each case runs in a process of its own (a death test re-started from the test program), so
// that the QR plug-in has not been opened by an earlier test.
TEST(QrCodeScanner, TheFirstReadOpensTheQrPlugin)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Failed expectations inside the child would not reach the parent, so the checks are gathered
    // in ok and come back as the exit code, 0 for a pass. The loaded state is read before the page
    // exists, to show that the pick is what opens the plug-in.
    EXPECT_EXIT(
        {
            const bool before = QrPlugin::library().isLoaded();
            QTemporaryDir dir;
            const QString good = dir.filePath("good.png");
            bool ok = qrImage("https://prov.zara.vn/p/4").save(good);
            ScannerPage page;
            page.pick(good);
            ok = ok && !before && QrPlugin::library().isLoaded() &&
                 page.detected.calls == QStringList({"https://prov.zara.vn/p/4"});
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(QrCodeScanner, WithoutTheQrPluginAPictureOrFrameFailsClearly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The plug-in folders are pointed at an empty folder before anything reads a code. Unlike a
    // blank frame, which is ignored, a live frame without the plug-in counts as a failure and ends
    // scanning. The message is matched against the child's standard error.
    EXPECT_EXIT(
        {
            QTemporaryDir dir;
            PluginLibrary::overrideFolders(QStringList{dir.path()});
            const QString good = dir.filePath("good.png");
            bool ok = qrImage("https://prov.zara.vn/p/5").save(good);
            ScannerPage page;
            page.pick(good);
            ok = ok && page.failures == 1 && page.detected.calls.isEmpty();
            ScannerPage live;
            live.scanner->handleFrame(qrImage("https://prov.zara.vn/p/6"));
            ok = ok && live.failures == 1 && live.scanner->isHandled() &&
                 !QrPlugin::library().error().isEmpty();
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "Cannot open zara_qr");
}

TEST(QrCodeScanner, CloseButtonPopsThePage)
{
    ScannerPage page;
    EXPECT_FALSE(page.scanner->hasCamera());
    zara::test::click(page.scanner->closeButton());
    // Only the page underneath the scanner is left.
    EXPECT_EQ(page.stage.routeCount(), 1);
}
