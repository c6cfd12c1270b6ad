// The pinned bar and the pinned messages sheet: only the open conversation's first pin shows,
// its lines by type, the sheet's edit mode and taps, and the unpin that reloads the pins.
#include "chat_screens_support.h"
#include "chatting/internal_chat/internal_chat_repository_imp.h"
#include "chatting/pin_chat/pin_chat_bloc.h"
#include "chatting/screens/chatting_icons.h"
#include "chatting/screens/pins/pinned_bar.h"
#include "chatting/screens/pins/pinned_messages_sheet.h"
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/screenshots.h"
#include "ui/assets/picture_widget.h"
#include "ui/image_test_support.h"
#include "ui/images/network_picture.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/ui_test_support.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zara::chatting::test {
namespace {

using zara::test::click;
using zara::test::FakeBackend;
using zara::test::FakeResponse;
using zara::test::saveScreenshot;
using zara::test::spin;
using zara::test::waitUntil;

// One pin as the get-pin answer carries it. The conversation is fixed at 5, so a test that loads
// pins for another conversation would need to change internal_chat_id too.
nlohmann::json pin(qint64 id, int type, const char *content, const char *sender = "Lan")
{
    return {{"internal_chat_detail_id", id},
            {"internal_chat_id", 5},
            {"type", type},
            {"content", content},
            {"sender_name", sender},
            {"href", ""}};
}

// The same pin as a finished model, for the sheet, which takes its pins through its options
// instead of from the bloc. The address, preview, file name and size are left unset; tests that
// need them fill them in afterwards.
PinItem item(qint64 id, int type, const QString &content, const QString &sender = "Lan")
{
    PinItem made;
    made.id = id;
    made.internalChatId = 5;
    made.type = type;
    made.content = content;
    made.senderName = sender;
    return made;
}

// The content stays empty, so any text shown for such a pin comes from a fallback and not from the
// message.
nlohmann::json picturePin(qint64 id, int type, const QString &href, const QString &thumb)
{
    nlohmann::json made = pin(id, type, "");
    made["href"] = href.toStdString();
    made["thumb"] = thumb.toStdString();
    return made;
}

PinItem filePin(qint64 id, int type, const char *basename, const char *extension, const char *size)
{
    PinItem made = item(id, type, QString());
    made.fileName.basename = QString::fromUtf8(basename);
    made.fileName.extension = QString::fromUtf8(extension);
    made.size = QString::fromUtf8(size);
    made.href = QStringLiteral("https://files.example.com/") + made.fileName.basename;
    return made;
}

// A null pointer or a widget of another class counts as failed. Waiting for loaded therefore
// cannot pass without a real picture, but waiting for failed can, so check separately that the
// picture exists.
NetworkPicture::State stateOf(QWidget *picture)
{
    auto *shown = qobject_cast<NetworkPicture *>(picture);
    return shown ? shown->state() : NetworkPicture::State::failed;
}

// Runs the real bloc, repository and HTTP client against a fake backend, so the bar's tests cover
// the way from the server's answer to the widget. The sheet is given its pins and callbacks
// directly and needs no load.
class PinsTest : public ::testing::Test
{
protected:
    PinsTest()
    {
        // The global storage is replaced by one in memory for the length of the test, so state
        // kept by one test does not reach the next.
        StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        // The address lambda captures the fixture and reads the backend when called, so the
        // repository must not be used after the fixture is gone.
        repository = std::make_shared<InternalChatRepositoryImp>(
            std::make_shared<HttpClient>(options),
            [this] { return std::optional<QString>(backend.address()); });
        pins = std::make_shared<PinChatBloc>(repository);
    }
    ~PinsTest() override
    {
        // The fixture lets go of the bloc before the global storage is taken away, so the storage
        // is still in place if this was the last owner.
        pins.reset();
        StateStorage::setGlobal(nullptr);
    }

    // Serves the given pins, asks the bloc to fetch them and returns once it holds a loaded list
    // for chatId. The ASSERT macros need a void function, and a failure here leaves only this
    // helper: the calling test goes on.
    void load(int chatId, const nlohmann::json &items)
    {
        backend.on("GET", "/apiv2/internal-chat/get-pin",
                   FakeResponse::json({{"success", true}, {"data", items}}));
        // Counted before the event is added. On a second load of the same conversation the bloc
        // may still be in the Loaded state of the first, so the state alone would not prove that a
        // new request went out.
        const int sent = int(backend.requests().size());
        pins->add(GetPinListEvent{chatId});
        ASSERT_TRUE(backend.waitForRequests(sent + 1));
        ASSERT_TRUE(waitUntil([&] {
            return pins->state().kind == PinChatKind::Loaded &&
                   pins->state().internalChatId == chatId;
        }));
        // Gives the widgets a few turns of the event loop to follow the new state before the test
        // looks at them.
        spin(20);
    }

    // What a bar needs from outside: the bloc, the unpin call and a place for toasts. The toast
    // lambda captures the fixture and drops the flag, so tests compare texts only.
    PinnedBar::Ports ports()
    {
        // Captures its own shared pointer to the repository, which keeps it alive as long as a
        // copy of the port exists.
        auto unpinning = [repository = repository](int messageId, int chatId) {
            return repository->removePin(messageId, chatId);
        };
        return {pins, unpinning, [this](const QString &text, bool) { toasts << text; }};
    }

    // Declared first and so destroyed last, after the repository whose address lambda reads it.
    FakeBackend backend;
    std::shared_ptr<InternalChatRepositoryImp> repository;
    std::shared_ptr<PinChatBloc> pins;
    // Toast texts in the order they were shown. Tests also wait on the size of this list to learn
    // that an unpin has been answered.
    QStringList toasts;
};

// Both bars listen to one bloc but stand on different conversations, so each has to compare the
// loaded conversation with its own before it shows anything.
TEST_F(PinsTest, TheBarShowsOnlyThisConversationsFirstPin)
{
    ChatStage stage({430, 300});
    auto *mine = stage.hold(new PinnedBar(ports(), 5, unit(), unit()));
    auto *other = stage.hold(new PinnedBar(ports(), 9, unit(), unit()));
    stage.addStretch();
    stage.show();
    EXPECT_FALSE(mine->isVisible()) << "nothing loaded";

    load(5, {pin(40, 1, "<p>Họp lúc <b>9h</b></p>"), pin(41, 1, "hai")});
    EXPECT_TRUE(mine->isVisible());
    EXPECT_EQ(mine->firstLine(), "Họp lúc 9h");
    // The two spaces before the name belong to the expected text.
    EXPECT_EQ(mine->senderLine(), "Tin nhắn của  Lan");
    EXPECT_FALSE(other->isVisible()) << "another conversation's pins never show";
    EXPECT_TRUE(other->shownPins().isEmpty());
    saveScreenshot(stage.window.get(), QStringLiteral("chat_pinned_bar"));

    // Switching in place follows the machine's list of the new conversation only.
    other->setConversation(5);
    // Nothing is loaded again here: the bloc still holds the list of conversation 5, so the bar
    // must look at the present state when it is switched and not wait for the next one.
    EXPECT_TRUE(other->isVisible());
    mine->setConversation(9);
    EXPECT_FALSE(mine->isVisible());

    // The type picks the prefix: 4 gives "Tệp: " and 6 gives "Video: ", while type 1 shows its
    // content alone. Empty content falls back to a fixed text, and entities are decoded, so "a
    // &amp; b" reads "a & b".
    const struct
    {
        int type;
        const char *content;
        const char *line;
    } lines[] = {{4, "baocao.pdf", "Tệp: baocao.pdf"},
                 {6, "clip.mp4", "Video: clip.mp4"},
                 {1, "", "Tin nhắn ghim"},
                 {1, "a &amp; b", "a & b"}};
    for (const auto &c : lines)
        EXPECT_EQ(other->firstLineOf(item(1, c.type, QString::fromUtf8(c.content))),
                  QString::fromUtf8(c.line))
            << c.content;

    // The array is spelled out because a single JSON object in plain braces can be taken as that
    // object itself instead of a list of one. The empty sender name selects the wording for an
    // unknown sender.
    load(5, nlohmann::json::array({pin(42, 1, "x", "")}));
    EXPECT_EQ(other->senderLine(), "Tin nhắn của người gửi không xác định");
    load(5, nlohmann::json::array());
    EXPECT_FALSE(other->isVisible()) << "an empty list shows no bar";
}

TEST_F(PinsTest, TheSheetsEditModeUnpinsAndTapsCloseOrOpen)
{
    ChatStage stage({430, 700});
    RecordingLauncher launcher;
    // Pairs of conversation id and message id, in the order onUnpin receives them.
    QList<std::pair<int, qint64>> unpinned;
    int closed = 0;
    QStringList failures;
    PinnedMessagesSheet::Options options;
    // The checks below address the cards by their place in this list: 0 is marked text, 1 a web
    // link, 2 text with a file: address and 3 a file row. The last two give the screenshot
    // mentions and a long text.
    options.pins = {item(40, 1, "<b>Quan trọng</b> nhé"),
                    item(41, 1, "https://example.com/x"),
                    item(42, 1, "file:///etc/passwd"),
                    item(43, 4, "", ""),
                    item(44, 1, "@lan xem giúp @minh_anh bản này"),
                    item(45, 1,
                         "Nhắc cả phòng: thứ sáu này họp tổng kết quý, mọi người chuẩn bị số liệu "
                         "doanh thu, chi phí và kế hoạch quý sau trước 17 giờ thứ năm nhé")};
    options.pins[3].fileName.basename = QStringLiteral("hop-dong.docx");
    options.pins[3].href = QStringLiteral("file:///tmp/hop-dong.docx");
    options.onUnpin = [&](int chatId, qint64 id) { unpinned.append({chatId, id}); };
    // Only counts. The sheet stays alive after asking to be closed, which lets one sheet serve all
    // the taps of this test.
    options.onClose = [&] { ++closed; };
    options.launcher = &launcher;
    options.failureToast = [&](const QString &text) { failures << text; };
    auto *sheet = stage.hold(new PinnedMessagesSheet(options, stage.window.get()));
    stage.show();
    spin(20);

    EXPECT_EQ(sheet->title()->text(), "Danh sách ghim");
    // Bold markup is reduced to asterisks, so <b>Quan trọng</b> reads **Quan trọng**.
    EXPECT_EQ(sheet->contentText(0), "**Quan trọng** nhé");
    for (QWidget *bin : sheet->binButtons())
        EXPECT_FALSE(bin->isVisible());

    // A web link opens and the sheet stays; a file: link and a file row with one open nothing.
    click(sheet->openers(1).value(0));
    EXPECT_EQ(launcher.opened, QList<QUrl>{QUrl("https://example.com/x")});
    EXPECT_TRUE(sheet->openers(2).isEmpty()) << "a file: text is no link";
    click(sheet->openers(3).value(0));
    EXPECT_EQ(launcher.opened.size(), 1);
    // The message comes from the file row: it can be tapped, but its file: address is refused with
    // a toast before it reaches the launcher, whose count stays at one.
    EXPECT_EQ(failures, QStringList{"Lỗi"});
    EXPECT_EQ(closed, 0);

    // Elsewhere on a card the sheet closes.
    click(sheet->cards().at(0));
    EXPECT_EQ(closed, 1);

    click(sheet->editButton());
    ASSERT_TRUE(sheet->editMode());
    spin(20);
    for (QWidget *bin : sheet->binButtons())
        EXPECT_TRUE(bin->isVisible());
    saveScreenshot(stage.window.get(), QStringLiteral("chat_pinned_sheet_edit"));
    // The second bin belongs to the second pin, id 41 in conversation 5, hence the pair {5, 41}.
    // The close count goes from 1 to 2 in the same tap.
    click(sheet->binButtons().at(1));
    EXPECT_EQ(unpinned, (QList<std::pair<int, qint64>>{{5, 41}}));
    EXPECT_EQ(closed, 2) << "closed at once, without the answer";
    click(sheet->editButton());
    EXPECT_FALSE(sheet->editMode());
}

// Renders the widget and counts pixels whose blue exceeds their red by more than 80. Black, white
// and grey have equal channels and count as 0, so a result above 0 means coloured text. This
// avoids naming the exact shade.
int bluePixels(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            found += pixel.blue() - pixel.red() > 80 ? 1 : 0;
        }
    }
    return found;
}

// Finds a card's text label by the pinContent property that holds the card's index. Returns null
// if no label carries that index, so callers check before using it.
QLabel *contentLabel(PinnedMessagesSheet *sheet, int index)
{
    for (QLabel *label : sheet->findChildren<QLabel *>()) {
        if (label->property("pinContent") == index)
            return label;
    }
    return nullptr;
}

// A text card shows the reduced body in at most two lines within 72 % of the window, cut with an
// ellipsis, mentions in blue, and stands exactly as tall as its lines.
TEST_F(PinsTest, TextCardsFitTwoLinesAndPickOutMentions)
{
    ChatStage stage({430, 700});
    // Long enough to need cutting at two lines. Where the lines break depends on the font, so only
    // its start, its line break and its ending are checked.
    const QString longText = QStringLiteral("Nhắc cả phòng: thứ sáu này họp tổng kết quý, mọi "
                                            "người chuẩn bị số liệu doanh thu và chi phí nhé");
    // Row i describes card i. The row with null content stands for longText and must stay last,
    // because the cut text is read from the last card. The blue flag covers links as well as
    // mentions; a mention inside marked text stays uncoloured.
    const struct
    {
        const char *content;
        const char *shown; // null: not checked (laid out by the font)
        bool blue;
    } cases[] = {
        {"Chào @lan và @minh_anh nhé", "Chào @lan và @minh_anh nhé", true},
        {"Một dòng", "Một dòng", false},
        {"a <i>b</i> @lan", "a _b_ @lan", false}, // marked text keeps its marks
        {"<p>A &amp; B</p>", "A & B", false},     // markup gives its plain text
        {"<b>Họp</b><br>dòng 2<BR/>dòng 3", "**Họp**\ndòng 2…", false}, // line breaks kept
        {"dòng 1<br>dòng 2", "dòng 1dòng 2", false}, // other markup: the document's text
        {"<br>", "Tin nhắn ghim", false},
        {"https://example.com/a", "https://example.com/a", true},
        {nullptr, nullptr, false},
    };
    PinnedMessagesSheet::Options options;
    for (int i = 0; i < int(std::size(cases)); ++i)
        options.pins << item(70 + i, 1, cases[i].content ? cases[i].content : longText);
    options.onClose = [] {};
    auto *sheet = stage.hold(new PinnedMessagesSheet(options, stage.window.get()));
    stage.show();
    spin(20);

    // 72 % of the 430 pixel window is 309.6, cut to 309.
    const int room = int(430 * 0.72);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        QLabel *label = contentLabel(sheet, i);
        ASSERT_NE(label, nullptr) << i;
        if (cases[i].shown)
            EXPECT_EQ(sheet->contentText(i), QString::fromUtf8(cases[i].shown)) << i;
        EXPECT_EQ(bluePixels(label) > 0, cases[i].blue) << i;
        EXPECT_LE(label->width(), room) << i;
        // contentText returns the text as laid out, with a line feed between lines, so one line
        // feed means two lines. The height may exceed that many line spacings by at most 2 pixels,
        // which catches labels that reserve space for a line they do not have.
        const int lines = int(sheet->contentText(i).count(u'\n')) + 1;
        EXPECT_LE(lines, 2) << i;
        EXPECT_LE(label->height(), lines * label->fontMetrics().lineSpacing() + 2) << i;
    }

    saveScreenshot(stage.window.get(), QStringLiteral("chat_pinned_sheet_texts"));
    const QString cut = sheet->contentText(int(std::size(cases)) - 1);
    EXPECT_TRUE(cut.contains(u'\n') && cut.endsWith(QChar(0x2026))) << cut.toStdString();
    EXPECT_TRUE(cut.startsWith(QStringLiteral("Nhắc cả phòng"))) << cut.toStdString();

    // No room is left under a one-line text, with or without the bins: the sender line follows
    // after the usual gap.
    QLabel *oneLine = contentLabel(sheet, 1);
    QLabel *sender = nullptr;
    // The sender label carries no property to find it by, so it is recognised by how its text
    // begins.
    for (QLabel *label : sheet->cards().at(1)->findChildren<QLabel *>()) {
        if (label->text().startsWith(QStringLiteral("Tin nhắn của")))
            sender = label;
    }
    ASSERT_NE(sender, nullptr);
    // Both modes are measured because the bins could make the row taller and push the sender line
    // down.
    for (bool edit : {false, true}) {
        sheet->setEditMode(edit);
        spin(20);
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1: a text at top
        // 10 with height 20 has its bottom at 29, and a sender line at 34 leaves 34 - 29 - 1 = 4
        // pixels.
        EXPECT_EQ(sender->geometry().top() - oneLine->geometry().bottom() - 1, 4) << edit;
        EXPECT_EQ(sender->height(), sender->heightForWidth(sender->width())) << edit;
    }

    // A mention has no action: a tap on it closes the sheet like the rest of the card.
    int closed = 0;
    // The first sheet was built with a callback that does nothing, so a second one is built from
    // the same pins with a callback that counts.
    options.onClose = [&] { ++closed; };
    ChatStage tapStage({430, 700});
    auto *again = tapStage.hold(new PinnedMessagesSheet(options, tapStage.window.get()));
    tapStage.show();
    spin(20);
    click(contentLabel(again, 0));
    EXPECT_EQ(closed, 1);
}

// A picture pin shows a square preview from the image cache (or, still being sent, its local
// file) instead of text; a preview that cannot be loaded leaves the bar's box empty and shows
// the sheet's image error view.
TEST_F(PinsTest, PicturePinsShowTheirPreviewInTheBarAndTheSheet)
{
    // Pictures come from a server of their own, while the list of pins still comes from the
    // fixture's backend. Requests for pictures thus do not disturb the request count that load()
    // waits on.
    zara::test::PictureServer pictures;
    const QString thumb = pictures.serve(QStringLiteral("/thumb.png"), {120, 80}, Qt::darkCyan);
    const QString missing = pictures.backend.url(QStringLiteral("/missing.png"));
    pictures.backend.on("GET", "/missing.png", FakeResponse::empty(404));
    QTemporaryDir folder;
    const QString local = folder.filePath(QStringLiteral("sending.png"));
    // Much larger than any preview, so that the check of the decoded height below means something.
    QImage sending(800, 600, QImage::Format_RGB32);
    sending.fill(Qt::darkMagenta);
    ASSERT_TRUE(sending.save(local));
    // Stands in href, which must not be empty: a picture pin without it is shown as text, as
    // checked further down.
    const QString full = QStringLiteral("https://files.example.com/full.png");

    ChatStage stage({430, 300});
    auto *bar = stage.hold(new PinnedBar(ports(), 5, unit(), unit()));
    stage.addStretch();
    stage.show();
    // Type -2 is a picture still being sent and is read from the local path in href; type 2 uses
    // the address in thumb. Neighbouring rows expect different states, so the wait cannot be met
    // by the picture left over from the row before.
    const struct
    {
        int type;
        QString href;
        QString thumb;
        NetworkPicture::State state;
    } bars[] = {{-2, local, QString(), NetworkPicture::State::loaded},
                {2, full, missing, NetworkPicture::State::failed},
                {2, full, thumb, NetworkPicture::State::loaded}};
    for (const auto &c : bars) {
        load(5, nlohmann::json::array({picturePin(40, c.type, c.href, c.thumb)}));
        ASSERT_NE(bar->thumbnail(), nullptr) << c.type << c.thumb.toStdString();
        ASSERT_TRUE(waitUntil([&] { return stateOf(bar->thumbnail()) == c.state; }))
            << c.type << c.thumb.toStdString();
        EXPECT_TRUE(bar->thumbnail()->isVisible()) << "the box stays, empty when it failed";
        EXPECT_EQ(bar->thumbnail()->size(), QSize(50, 50));
        // The file is 600 pixels high and the box 50. A limit of 100 leaves room for decoding at
        // twice the box's size but not for the full picture.
        if (c.type == -2)
            EXPECT_LE(qobject_cast<NetworkPicture *>(bar->thumbnail())->image().height(), 100)
                << "a large local photo is decoded at the size shown";
        EXPECT_TRUE(bar->firstLine().isEmpty());
        EXPECT_EQ(bar->senderLine(), "Tin nhắn của  Lan");
    }
    saveScreenshot(stage.window.get(), QStringLiteral("chat_pinned_bar_picture"));

    // A picture without its address is told by its text like any other pin.
    load(5, nlohmann::json::array({picturePin(41, 2, QString(), thumb)}));
    EXPECT_EQ(bar->thumbnail(), nullptr);
    EXPECT_EQ(bar->firstLine(), "Tin nhắn ghim");

    ChatStage sheetStage({430, 700});
    int closed = 0;
    PinnedMessagesSheet::Options options;
    // The text is empty by default, so words on a picture card must come from the sheet itself.
    const auto pictureItem = [&](qint64 id, int type, const QString &href, const QString &preview,
                                 const char *text = "") {
        PinItem made = item(id, type, QString::fromUtf8(text));
        made.href = href;
        made.thumb = preview;
        return made;
    };
    // In order: a preview that loads, one answered with 404, a local file, a local path where no
    // file was written, and a picture without an address. The last has a valid preview and still
    // falls back to its text.
    options.pins = {pictureItem(50, 2, full, thumb), pictureItem(51, 2, full, missing),
                    pictureItem(52, -2, local, QString()),
                    pictureItem(53, -2, folder.filePath("gone.png"), QString()),
                    pictureItem(54, 2, QString(), thumb, "ảnh chụp màn hình")};
    options.onClose = [&] { ++closed; };
    auto *sheet = sheetStage.hold(new PinnedMessagesSheet(options, sheetStage.window.get()));
    sheetStage.show();
    // Covers the first four cards. The fifth has no picture widget and is checked on its own
    // below.
    const NetworkPicture::State states[] = {
        NetworkPicture::State::loaded, NetworkPicture::State::failed, NetworkPicture::State::loaded,
        NetworkPicture::State::failed};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(waitUntil([&] { return stateOf(sheet->picture(i)) == states[i]; })) << i;
        const bool failed = states[i] == NetworkPicture::State::failed;
        // Here the sheet differs from the bar: a failed picture is hidden and the error text takes
        // its place, where the bar keeps an empty box.
        EXPECT_EQ(sheet->picture(i)->isVisible(), !failed) << i;
        EXPECT_EQ(sheet->contentText(i), failed ? "Không thể tải ảnh" : "") << i;
    }
    EXPECT_EQ(sheet->picture(0)->size(), QSize(60, 60));
    EXPECT_EQ(sheet->picture(4), nullptr);
    EXPECT_EQ(sheet->contentText(4), "ảnh chụp màn hình");
    EXPECT_TRUE(sheet->openers(0).isEmpty()) << "a picture is no link";
    click(sheet->cards().at(0));
    EXPECT_EQ(closed, 1) << "a tap on a picture card closes the sheet";
    saveScreenshot(sheetStage.window.get(), QStringLiteral("chat_pinned_sheet_pictures"));
}

// A file or video pin is a row: the icon of its kind (only the listed kinds have one), its name,
// and its size or "Tệp"; a tap on the row opens the file and keeps the sheet.
TEST_F(PinsTest, FilePinsShowTheirKindsIconNameAndSize)
{
    ChatStage stage({430, 700});
    RecordingLauncher launcher;
    int closed = 0;
    PinnedMessagesSheet::Options options;
    // The extensions come with and without a dot and in capitals: ".pdf" and "MP4" must both find
    // their icon. The last pin has neither name nor size.
    options.pins = {filePin(60, 4, "bao-cao.pdf", ".pdf", "1.2 MB"),
                    filePin(61, 4, "hop-dong.docx", ".docx", ""),
                    filePin(62, 6, "clip.mov", ".mov", "8 MB"),
                    filePin(63, -4, "quay.mp4", "MP4", "3 MB"), filePin(64, -3, "", ".zip", "")};
    // filePin gives even a nameless file a base address, so it is cleared here to test a tap on a
    // row with nothing to open.
    options.pins[4].href.clear();
    options.onClose = [&] { ++closed; };
    options.launcher = &launcher;
    options.onUnpin = [](int, qint64) {};
    auto *sheet = stage.hold(new PinnedMessagesSheet(options, stage.window.get()));
    stage.show();
    spin(20);

    const QString download = ChattingIcons::resource(ChattingIcons::download);
    const QString play = ChattingIcons::resource(ChattingIcons::play);
    // pdf, mp4 and zip have icons of their own. The docx of type 4 falls back to the download icon
    // and the mov of type 6 to the play icon. The text is the name, a line feed and the size;
    // "Tệp" replaces a missing size, and without a name it stands alone with no line feed.
    const struct
    {
        QString icon;
        const char *text;
    } rows[] = {{"assets/icons_message/pdf.png", "bao-cao.pdf\n1.2 MB"},
                {download, "hop-dong.docx\nTệp"},
                {play, "clip.mov\n8 MB"},
                {"assets/icons_message/mp4.png", "quay.mp4\n3 MB"},
                {"assets/icons_message/zip.png", "Tệp"}};
    for (int i = 0; i < 5; ++i) {
        // The whole row is a single opener, so the icon is looked for inside it.
        ASSERT_EQ(sheet->openers(i).size(), 1) << i;
        auto *icon = sheet->openers(i).first()->findChild<PictureWidget *>();
        ASSERT_NE(icon, nullptr) << i;
        EXPECT_EQ(icon->path(), rows[i].icon) << i;
        EXPECT_EQ(icon->sizeHint(), QSize(30, 30)) << i;
        EXPECT_EQ(sheet->contentText(i), QString::fromUtf8(rows[i].text)) << i;
    }

    click(sheet->openers(0).first());
    EXPECT_EQ(launcher.opened, QList<QUrl>{QUrl("https://files.example.com/bao-cao.pdf")});
    click(sheet->openers(4).first());
    EXPECT_EQ(launcher.opened.size(), 1) << "an empty address opens nothing";
    EXPECT_EQ(closed, 0) << "a file row keeps the sheet";
    // No bin is tapped in this test; edit mode is switched on for the screenshot.
    click(sheet->editButton());
    spin(20);
    saveScreenshot(stage.window.get(), QStringLiteral("chat_pinned_sheet_files"));
}

// Follows one pin through a refused and then an accepted removal, telling them apart by the toast,
// the reported result and the number of requests.
TEST_F(PinsTest, UnpinFromTheListReloadsOnlyOnSuccess)
{
    ChatStage stage({430, 300});
    load(5, nlohmann::json::array({pin(40, 1, "một")}));
    auto *bar = stage.hold(new PinnedBar(ports(), 5, unit(), unit()));
    stage.show();
    // Taken after the load, so the counts below include only what the two unpins send.
    const int before = int(backend.requests().size());

    backend.on("POST", "/apiv2/internal-chat/remove-pin", FakeResponse::json({{"success", false}}));
    // Starts as true so that false can come only from the callback.
    bool done = true;
    QCoro::connect(bar->unpin(5, 40), bar, [&](bool ok) { done = ok; });
    ASSERT_TRUE(waitUntil([&] { return !toasts.isEmpty(); }));
    EXPECT_FALSE(done);
    EXPECT_EQ(toasts, QStringList{"Thất bại"});
    // A reload that should not happen gives nothing to wait for, so the test lets 50 ms pass in
    // which one could arrive. The one request counted next is the refused POST.
    spin(50);
    EXPECT_EQ(int(backend.requests().size()), before + 1) << "no reload after a refusal";

    backend.on("POST", "/apiv2/internal-chat/remove-pin", FakeResponse::json({{"success", true}}));
    // The server's list is empty from now on, so the bar can disappear only by fetching it again.
    backend.on("GET", "/apiv2/internal-chat/get-pin",
               FakeResponse::json({{"success", true}, {"data", nlohmann::json::array()}}));
    QCoro::connect(bar->unpin(5, 40), bar, [&](bool ok) { done = ok; });
    ASSERT_TRUE(waitUntil([&] { return toasts.size() == 2; }));
    EXPECT_EQ(toasts.last(), "Thành công");
    // Three requests since the count was taken: the refused POST, the accepted POST and the GET
    // that reloads the pins.
    ASSERT_TRUE(backend.waitForRequests(before + 3));
    EXPECT_EQ(backend.lastRequest().path, "/apiv2/internal-chat/get-pin");
    EXPECT_EQ(backend.lastRequest().rawQuery, "internal_chat_id=5");
    // The request has reached the server, but its answer still has to pass through the bloc, so
    // the bar's disappearance is waited for and not checked at once.
    ASSERT_TRUE(waitUntil([&] { return !bar->isVisible(); }));
}

} // namespace
} // namespace zara::chatting::test
