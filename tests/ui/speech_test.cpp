/*
 * Tests the dictation sheet with a fake recogniser that delivers words on demand. Each phrase goes
 * through the joining rule, partial phrases replace one another, and a final one is committed and
 * becomes the text the next phrase joins. The opener's text only decides how the first phrase
 * starts and is not part of the result. The recogniser is a process-wide setting, so it must be
 * chosen before a sheet opens.
 */
#include "fake_speech_recognizer.h"
#include "platform/speech/speech_recognizer.h"
#include "sheet_test_stage.h"
#include "support/call_recorder.h"
#include "ui/buttons/my_icon_circle_button.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/speech/my_speech_to_text.h"
#include "ui_test_support.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::CallRecorder;
using zara::test::FakeSpeechRecognizer;
using zara::test::SheetStage;
using zara::test::unitSx;
using zara::test::unitSy;

namespace {

// The dictation sheet opened over a page with a fake recogniser.
struct Dictation
{
    std::shared_ptr<FakeSpeechRecognizer> fake = std::make_shared<FakeSpeechRecognizer>();
    SheetStage stage;
    CallRecorder<const QString &> results;
    MySpeechToText *sheet = nullptr;

    explicit Dictation(const QString &currentText, QLocale::Language language = QLocale::Vietnamese)
        : stage(language)
    {
        // The service has to be set before openSheet. The event loop then runs briefly, so that
        // the sheet has settled before a test looks at it.
        MySpeechToText::setSpeechService(fake);
        ModalSheetRoute *route = MySpeechToText::openSheet(stage.page, currentText,
                                                           results.callback(), unitSx(), unitSy());
        // findChild searches all levels below the frame and gives null if there is no such widget.
        sheet = route->content()->findChild<MySpeechToText *>();
        zara::test::spin(10);
    }
    ~Dictation() { MySpeechToText::setSpeechService(nullptr); }

    void tapMain() { zara::test::click(sheet->mainButton()); }
};

} // namespace

TEST(MySpeechToText, JoiningRuleTable)
{
    struct Case
    {
        const char *what;
        QString base;
        QString current;
        QString words;
        QString phrase;
    };
    // The phrase joins the base, or the current text when the base is empty, which is why "Xong."
    // wins over "abc". With text before it, it gets a leading space and turns to lower case,
    // unless that text ends in one of . ? ! : - or a backslash. With nothing before it, it stays
    // as spoken.
    const Case cases[] = {
        {"opener ends with a colon", "", "Ghi chú:", "Gọi lại", " Gọi lại"},
        {"opener ends with a letter", "", "Khách hàng", "Gọi Lại", " gọi lại"},
        {"nothing before", "", "", "Gọi Lại", "Gọi Lại"},
        {"after a full stop", "Xong.", "abc", "Tiếp Theo", " Tiếp Theo"},
        {"after a letter", "Xong", "", "Tiếp Theo", " tiếp theo"},
        {"after a question mark", "Sao?", "", "Vì", " Vì"},
        {"after an exclamation mark", "Ồ!", "", "Hay", " Hay"},
        {"after a hyphen", "A -", "", "B", " B"},
        {"after a backslash", "C:\\", "", "Thư", " Thư"},
        {"after a comma", "A,", "", "Bé", " bé"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MySpeechToText::joinPhrase(c.base, c.current, c.words), c.phrase) << c.what;
}

TEST(MySpeechToText, PhrasesGrowBehindTheCommittedTextAndConfirmReturnsIt)
{
    Dictation d("Ghi chú");
    ASSERT_TRUE(d.sheet);
    EXPECT_TRUE(d.sheet->speechEnabled());
    EXPECT_EQ(d.sheet->captionLabel()->text(), "Nhấn để nói");
    EXPECT_FALSE(d.sheet->clearButton()->isVisible());
    d.tapMain();
    EXPECT_TRUE(d.sheet->isListening());
    EXPECT_EQ(d.fake->lastLocale, "vi-VN");
    EXPECT_EQ(d.sheet->captionLabel()->text(), "Đang ghi lại...");
    d.fake->say("Khách Hàng", false);
    d.fake->say("Khách Hàng Hẹn", false);
    EXPECT_EQ(d.sheet->recognizedText(), " khách hàng hẹn") << "partials replace each other";
    EXPECT_TRUE(d.sheet->committedText().isEmpty());
    d.fake->say("Khách Hàng Hẹn Mai.", true);
    d.fake->say("Gọi", false);
    // The final phrase was " khách hàng hẹn mai." and lost its leading space when committed. "Gọi"
    // then joined it as " Gọi", keeping its capital after the full stop.
    EXPECT_EQ(d.sheet->recognizedText(), "khách hàng hẹn mai. Gọi")
        << "the committed text is trimmed; after a full stop the case stays";
    EXPECT_TRUE(d.sheet->clearButton()->isVisible());
    EXPECT_TRUE(d.sheet->confirmButton()->isVisible());

    // Clear while listening: empty at once, the next phrase joins the opener's text again.
    zara::test::click(d.sheet->clearButton());
    EXPECT_TRUE(d.sheet->recognizedText().isEmpty());
    EXPECT_TRUE(d.sheet->isListening());
    d.fake->say("Lần Nữa", false);
    // With the committed text gone, the base is empty again, so the phrase follows "Ghi chú",
    // which ends in a letter: hence the space and the lower case.
    EXPECT_EQ(d.sheet->recognizedText(), " lần nữa");

    // Confirm while listening: the partial words go back, the sheet closes, listening stops.
    zara::test::click(d.sheet->confirmButton());
    // The leading space is returned too, so the caller can append the result directly to its own
    // text.
    EXPECT_EQ(d.results.calls, QStringList({" lần nữa"}));
    EXPECT_EQ(d.stage.routeCount(), 1);
    // The cancel reaches the recogniser only once the event loop has run.
    zara::test::spin(10);
    EXPECT_EQ(d.fake->cancels, 1);
}

TEST(MySpeechToText, StopKeepsTheFinalWordsAndEnglishUsesItsLocale)
{
    Dictation d("", QLocale::English);
    EXPECT_EQ(d.sheet->captionLabel()->text(), "Tap to speak");
    d.tapMain();
    EXPECT_EQ(d.fake->lastLocale, "en_US");
    EXPECT_EQ(d.sheet->captionLabel()->text(), "Recording...");
    d.fake->say("Hello There", false);
    d.tapMain(); // stop: the recogniser delivers the last words as final
    zara::test::spin(10);
    EXPECT_FALSE(d.sheet->isListening());
    EXPECT_EQ(d.sheet->committedText(), "Hello There");
    EXPECT_EQ(d.sheet->captionLabel()->text(), "Tap to speak");
    d.tapMain();
    d.fake->say("Again", true);
    // The second session continues from the first: "Hello There" ends in a letter, so "Again" is
    // joined as " again".
    EXPECT_EQ(d.sheet->recognizedText(), "Hello There again");
}

TEST(MySpeechToText, UnavailableRecognitionClosesTheSheetAtOnceAndReturnsNothing)
{
    // The platform's recogniser on this system: unavailable.
    SheetStage stage;
    MySpeechToText::setSpeechService(nullptr);
    CallRecorder<const QString &> results;
    MySpeechToText::openSheet(stage.page, "abc", results.callback(), unitSx(), unitSy());
    // The sheet does open first and closes later from the event loop, so openSheet can still
    // return its route. The callback is not called at all, not even with the opener's "abc".
    EXPECT_EQ(stage.routeCount(), 2);
    EXPECT_TRUE(zara::test::waitUntil([&] { return stage.routeCount() == 1; }, 2000));
    EXPECT_TRUE(results.calls.isEmpty());
}
