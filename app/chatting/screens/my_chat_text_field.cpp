/*
 * The message composer: a text field with media and paste buttons, a strip of pending pictures and
 * one action button that sends or starts dictation. Typing, pastes, drops, pickers and dictation
 * change the shared state, which is the pending paths, the voice or text mode and a few flags.
 * Neither setMode nor a change to a flag redraws anything: refresh derives the buttons and the
 * strip from that state and must run afterwards. Coroutines and late callbacks keep a copy of the
 * shared alive flag and test it before they touch the composer again. Sending works on the pending
 * paths first and on text alone only when there are none.
 */
#include "chatting/screens/my_chat_text_field.h"

#include "chatting/localization/chat_texts.h"
#include "chatting/screens/chat_media_client.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/composer_preview_tile.h"
#include "chatting/screens/pasted_content.h"
#include "chatting/screens/pasted_url_sheet.h"
#include "platform/channels/method_channel.h"
#include "platform/files/private_file_area.h"
#include "platform/http/plain_http_client.h"
#include "platform/speech/speech_recognizer.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/image_editor/image_editor_page.h"
#include "ui/navigation/navigator.h"
#include "ui/pickers/file_dialog_port.h"
#include "ui/pickers/qt_file_dialog_port.h"
#include "ui/speech/my_speech_to_text.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// Texts of messages appear only here, and only when debug output of this category is on.
Q_LOGGING_CATEGORY(lcComposer, "zara.chat.composer", QtInfoMsg)

// Resources of a static library register only when asked to.
static void initComposerResources()
{
    // The static runs the lambda once, however many composers are built. The function stands at
    // global scope because Q_INIT_RESOURCE cannot be used inside a namespace.
    static const bool done = [] {
        Q_INIT_RESOURCE(composer_icons);
        return true;
    }();
    (void)done;
}

namespace zara::chatting {

namespace {

// One diagnostic line (coroutines log through here: the logging macros do not belong in their
// frames).
void composerNote(const QString &line)
{
    qCDebug(lcComposer).noquote() << line;
}

const QStringList &pictureExtensions()
{
    static const QStringList list{QStringLiteral("bmp"), QStringLiteral("gif"),
                                  QStringLiteral("jpeg"), QStringLiteral("jpg"),
                                  QStringLiteral("png")};
    return list;
}

const QStringList &documentExtensions()
{
    // The list is built on first use and holds extensions without their dot. Video types are in it
    // too, so a video can also be sent as an ordinary file through pickFile.
    static const QStringList list = [] {
        QStringList out;
        for (const char *ext :
             {"apk",  "ipa", "aab", "pdf", "doc", "docx", "dot", "dotx", "rar", "zip", "xls",
              "xlsx", "csv", "txt", "mp4", "mov", "wmv",  "avi", "mkv",  "flv", "mpg", "mpeg"})
            out << QString::fromLatin1(ext);
        return out;
    }();
    return list;
}

MyIconButton *composerButton(RelativeUnit sy, const char *picture, double size,
                             std::function<void()> onTap, const char *name, QWidget *parent)
{
    MyIconButton::Options options;
    options.image = QString::fromLatin1(picture);
    options.plain = true;
    options.size = sy(size);
    options.padding = QMarginsF();
    options.onTap = std::move(onTap);
    auto *button = new MyIconButton(sy, options, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// The text field: Enter sends, Shift+Enter breaks the line, and every paste and drop goes
// through the composer, which decides what becomes text and what a pending picture.
class MyChatTextField::Field final : public QPlainTextEdit
{
public:
    explicit Field(MyChatTextField *owner)
        : QPlainTextEdit(owner)
        , m_owner(owner)
    {
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // The break is inserted by hand because Return and Enter do not reach the base class.
            if (event->modifiers() & Qt::ShiftModifier)
                textCursor().insertText(QStringLiteral("\n"));
            else
                m_owner->send();
            setFocus();
            event->accept();
            return;
        }
        // The second test accepts V with Control or Meta whatever else is held, so Ctrl+Shift+V
        // also counts as a paste on platforms where it is not the standard shortcut.
        const bool pasteKey = event->matches(QKeySequence::Paste) ||
                              (event->key() == Qt::Key_V &&
                               (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)));
        if (pasteKey) {
            m_owner->inserted(QGuiApplication::clipboard()->mimeData(), true);
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    bool canInsertFromMimeData(const QMimeData *source) const override
    {
        // A plain text edit takes only text by default. Without the picture formats here, a
        // dragged picture would be refused before insertFromMimeData could see it.
        return source->hasText() || source->hasImage() ||
               source->hasFormat(QStringLiteral("image/png")) ||
               source->hasFormat(QStringLiteral("image/jpeg"));
    }
    void insertFromMimeData(const QMimeData *source) override
    {
        // The toolkit calls this for drops as well as for its own paste, and the flag tells them
        // apart: only a paste may go on to read a picture from the host's clipboard.
        m_owner->inserted(source, !m_dropping);
    }
    void dropEvent(QDropEvent *event) override
    {
        // The base class calls insertFromMimeData while it handles the drop, so the flag has to
        // cover exactly this call.
        m_dropping = true;
        QPlainTextEdit::dropEvent(event);
        m_dropping = false;
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        QPlainTextEdit::mousePressEvent(event);
        if (m_owner->m_ops.onTap)
            m_owner->m_ops.onTap();
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QPlainTextEdit::focusInEvent(event);
        m_owner->focusChanged();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QPlainTextEdit::focusOutEvent(event);
        m_owner->focusChanged();
    }

private:
    MyChatTextField *m_owner;
    bool m_dropping = false;
};

MyChatTextField::MyChatTextField(Operations operations, RelativeUnit sy, RelativeUnit sx,
                                 Services services, QWidget *parent)
    : QWidget(parent)
    , m_ops(std::move(operations))
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_services(std::move(services))
{
    initComposerResources();
    setObjectName(QStringLiteral("myChatTextField"));
    // The system's dialogs and a credential-free client with bounded downloads, unless the screen
    // brings its own.
    if (!m_services.dialogs)
        m_services.dialogs = std::make_shared<QtFileDialogPort>();
    if (!m_services.media)
        m_services.media = ChatMediaClient::shared();
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppColors::of(ChattingStyle::composerBackground));
    setPalette(pal);

    auto *column = new QVBoxLayout(this);
    const int pad = int(m_sy(ChattingStyle::composerPadding));
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(int(m_sy(ChattingStyle::previewGap)));

    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("previewStrip"));
    column->addWidget(m_strip);

    // This row must stay the column's second item: refresh reaches it with itemAt(1) when it swaps
    // the action button.
    auto *row = new QHBoxLayout;
    row->setSpacing(int(m_sx(ChattingStyle::composerRowGap)));
    column->addLayout(row);

    m_media = new QWidget(this);
    auto *mediaRow = new QHBoxLayout(m_media);
    mediaRow->setContentsMargins(0, 0, 0, 0);
    mediaRow->setSpacing(int(m_sx(ChattingStyle::composerRowGap)));
    m_attach = composerButton(
        m_sy, ChattingStyle::attachIcon, ChattingStyle::composerIcon, [this] { pickFile(); },
        "attach", m_media);
    m_video = composerButton(
        m_sy, ChattingStyle::videoIcon, ChattingStyle::composerIcon, [this] { pickVideo(); },
        "video", m_media);
    m_image = composerButton(
        m_sy, ChattingStyle::imageIcon, ChattingStyle::composerIcon, [this] { pickImages(); },
        "image", m_media);
    m_showMedia = composerButton(
        m_sy, ChattingStyle::rightIcon, ChattingStyle::composerIcon,
        [this] {
            m_mediaShown = true;
            refresh();
        },
        "showMedia", m_media);
    for (QWidget *button : {m_attach, m_video, m_image, m_showMedia})
        mediaRow->addWidget(button);
    row->addWidget(m_media, 0, Qt::AlignBottom);

    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("inputBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#inputBox { background: %1; border-radius: %2; }")
                           .arg(AppColors::css(ChattingStyle::composerBoxFill),
                                cssPx(int(m_sy(ChattingStyle::composerBoxRadius)))));
    auto *boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(int(m_sx(ChattingStyle::composerPadding)), 0,
                               int(m_sx(ChattingStyle::composerPadding)), 0);
    boxRow->setSpacing(int(m_sx(ChattingStyle::composerPasteGap)));
    m_field = new Field(this);
    // The constructor needs the composer, whose methods the field calls, but on screen the field
    // belongs inside the box.
    m_field->setParent(box);
    m_field->setObjectName(QStringLiteral("messageField"));
    m_field->setPlaceholderText(QStringLiteral("Aa"));
    m_field->setFrameShape(QFrame::NoFrame);
    m_field->setFont(AppFonts::inter(m_sy(ChattingStyle::composerFont)));
    m_field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_field->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; color: %1; }")
                               .arg(AppColors::css(ChattingStyle::composerText)));
    QPalette fieldPalette = m_field->palette();
    fieldPalette.setColor(QPalette::PlaceholderText, AppColors::of(ChattingStyle::composerHint));
    m_field->setPalette(fieldPalette);
    boxRow->addWidget(m_field, 1);
    m_paste = composerButton(
        m_sy, ChattingStyle::clipboardIcon, ChattingStyle::composerPasteIcon,
        [this] { pasteClipboardPicture(); }, "paste", box);
    boxRow->addWidget(m_paste, 0, Qt::AlignVCenter);
    row->addWidget(box, 1, Qt::AlignBottom);

    m_action = composerButton(
        m_sy, ChattingStyle::microphoneIcon, ChattingStyle::composerIcon,
        [this] { actionPressed(); }, "action", this);
    m_action->setMinimumWidth(
        int(m_sy(ChattingStyle::composerIcon) + m_sx(ChattingStyle::composerActionGap)));
    row->addWidget(m_action, 0, Qt::AlignBottom);
    m_delete = composerButton(
        m_sy, ChattingStyle::trashIcon, ChattingStyle::composerIcon, [this] { reset(); }, "delete",
        this);
    row->addWidget(m_delete, 0, Qt::AlignBottom);

    // The height is fitted on every change, also one made by setText, while textEdited returns
    // early for those. That is why the two are separate steps.
    connect(m_field, &QPlainTextEdit::textChanged, this, [this] {
        fitFieldHeight();
        textEdited();
    });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &MyChatTextField::clipboardChanged);
    // These calls come last because refresh touches every button and the strip, which must exist
    // by then. initSpeech may reach its own refresh without suspending if the recognizer answers
    // at once.
    clipboardChanged();
    fitFieldHeight();
    refresh();
    initSpeech();
}

// The flag outlives the composer through the copies held by waiting coroutines and open sheets.
// Clearing it tells them to leave the members alone.
MyChatTextField::~MyChatTextField()
{
    *m_alive = false;
}

QString MyChatTextField::text() const
{
    return m_field->toPlainText();
}

void MyChatTextField::setText(const QString &text)
{
    // The field reports the change while setPlainText runs, and the flag makes textEdited ignore
    // it: onChangeText is not called, the mode stays and the dictation mark survives. Callers set
    // the mode and refresh themselves.
    m_settingText = true;
    m_field->setPlainText(text);
    m_field->moveCursor(QTextCursor::End);
    m_settingText = false;
}

QPlainTextEdit *MyChatTextField::textField() const
{
    return m_field;
}

QList<QWidget *> MyChatTextField::previewTiles() const
{
    return m_tiles;
}

QWidget *MyChatTextField::removeButtonOf(QWidget *tile)
{
    return tile ? tile->findChild<QWidget *>(QStringLiteral("remove")) : nullptr;
}

QWidget *MyChatTextField::editButtonOf(QWidget *tile)
{
    return tile ? tile->findChild<QWidget *>(QStringLiteral("edit")) : nullptr;
}

void MyChatTextField::actionPressed()
{
    // This is the same condition that picks the send icon in refresh. The two must change
    // together, or the button would do something other than it shows.
    if (m_mode == InputType::text || !m_pending.isEmpty())
        send();
    else
        startDictation();
}

QCoro::Task<> MyChatTextField::initSpeech()
{
    // The flag is copied before the first await, as the members may be gone afterwards. No
    // recognizer, or an error while it starts, leaves speech unavailable, and refresh then hides
    // the microphone while there is nothing to send.
    auto alive = m_alive;
    std::shared_ptr<SpeechRecognizer> speech = MySpeechToText::speechService();
    if (!speech)
        co_return;
    bool available = false;
    try {
        auto initializing = speech->initialize();
        available = co_await initializing;
    } catch (...) {
        available = false;
    }
    if (!*alive)
        co_return;
    m_speechAvailable = available;
    refresh();
}

void MyChatTextField::setMode(InputType mode)
{
    m_mode = mode;
}

void MyChatTextField::textEdited()
{
    if (m_settingText)
        return;
    const QString current = text();
    if (m_ops.onChangeText)
        m_ops.onChangeText(current);
    // The media buttons should show exactly when the field has no focus, so equal values are the
    // wrong pair: focused and shown becomes hidden, unfocused and hidden becomes shown.
    if (m_field->hasFocus() == m_mediaShown)
        m_mediaShown = !m_field->hasFocus();
    m_dictated = false;
    const QString trimmed = current.trimmed();
    // The mode follows the trimmed text. The first visible character turns voice into text, and
    // deleting the last one turns it back unless pictures are pending; blanks alone do not count.
    if (!trimmed.isEmpty() && m_mode == InputType::voice)
        setMode(InputType::text);
    else if (trimmed.isEmpty() && m_pending.isEmpty() && m_mode == InputType::text)
        setMode(InputType::voice);
    refresh();
}

void MyChatTextField::focusChanged()
{
    const bool focused = m_field->hasFocus();
    const QString trimmed = text().trimmed();
    // Focus hides the media buttons. Losing it brings them back only for an empty field, so next
    // to a draft they stay hidden until the showMedia button is pressed.
    if (focused)
        m_mediaShown = false;
    else if (text().isEmpty())
        m_mediaShown = true;
    if (focused && !trimmed.isEmpty()) {
        if (m_mode == InputType::voice)
            setMode(InputType::text);
    } else if (trimmed.isEmpty() && m_pending.isEmpty() && m_mode == InputType::text) {
        setMode(InputType::voice);
    }
    refresh();
}

void MyChatTextField::fitFieldHeight()
{
    const QFontMetrics metrics(m_field->font());
    // The layout of a plain text document gives its height in lines, not pixels, wrapped lines
    // included. Three lines at a spacing of 20 with margins of 8 want 3 * 20 + 8 = 68 pixels; an
    // empty field counts as one line.
    const qreal lines =
        qMax<qreal>(1, m_field->document()->documentLayout()->documentSize().height());
    const int margins = int(2 * m_field->document()->documentMargin()) +
                        m_field->contentsMargins().top() + m_field->contentsMargins().bottom();
    const int wanted = int(lines * metrics.lineSpacing()) + margins;
    const int low = int(m_sy(ChattingStyle::composerFieldMin)) + margins;
    const int high = int(m_sy(ChattingStyle::composerFieldMax));
    // The lower bound includes the margins and the upper one does not, so low may exceed high at
    // small scales. qMax keeps the range valid for qBound.
    m_field->setFixedHeight(qBound(low, wanted, qMax(low, high)));
    // The field scrolls only once it stops growing.
    m_field->setVerticalScrollBarPolicy(wanted > high ? Qt::ScrollBarAsNeeded
                                                      : Qt::ScrollBarAlwaysOff);
}

void MyChatTextField::clipboardChanged()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    m_clipboardText = data && data->hasText() && !data->text().isEmpty();
    m_clipboardPicture = data && (data->hasImage() || data->hasFormat(QStringLiteral("image/png")));
    refresh();
}

// Brings the widgets in line with the state without changing mode, text or pending pictures, so it
// can be called any number of times. A button is replaced only when its icon differs from the
// wanted one.
void MyChatTextField::refresh()
{
    const bool hasText = !text().isEmpty();
    m_attach->setVisible(m_mediaShown);
    m_video->setVisible(m_mediaShown);
    m_image->setVisible(m_mediaShown);
    m_showMedia->setVisible(!m_mediaShown);

    m_paste->setVisible(m_clipboardText || m_clipboardPicture);
    MyIconButton::Options pasteOptions = m_paste->options();
    // Text wins the icon when the clipboard holds both text and a picture.
    const QString pasteIcon = QString::fromLatin1(
        m_clipboardText ? ChattingStyle::clipboardIcon : ChattingStyle::photoClipboardIcon);
    if (pasteOptions.image != pasteIcon) {
        // The button shows its picture from its options: a new picture is a new button.
        auto *old = m_paste;
        m_paste = composerButton(
            m_sy, pasteIcon.toLatin1().constData(), ChattingStyle::composerPasteIcon,
            [this] { pasteClipboardPicture(); }, "paste", old->parentWidget());
        old->parentWidget()->layout()->replaceWidget(old, m_paste);
        m_paste->setVisible(m_clipboardText || m_clipboardPicture);
        old->deleteLater();
    }

    const bool sendIcon = !m_pending.isEmpty() || m_mode == InputType::text;
    const QString actionIcon =
        QString::fromLatin1(sendIcon ? ChattingStyle::sendIcon : ChattingStyle::microphoneIcon);
    if (m_action->options().image != actionIcon) {
        auto *old = m_action;
        m_action = composerButton(
            m_sy, actionIcon.toLatin1().constData(), ChattingStyle::composerIcon,
            [this] { actionPressed(); }, "action", this);
        m_action->setMinimumWidth(old->minimumWidth());
        layout()->itemAt(1)->layout()->replaceWidget(old, m_action);
        // The press that led here may still be running inside the old button, for example when
        // sending a text resets the composer. deleteLater lets that call return first.
        old->deleteLater();
    }
    // With nothing typed and nothing pending the button is only a microphone, which needs a
    // working recognizer. With text or pictures it shows regardless.
    m_action->setVisible((m_mode == InputType::voice && m_speechAvailable) || hasText ||
                         !m_pending.isEmpty());
    m_action->setLoading(m_sending);
    m_delete->setVisible(m_dictated);

    // Pictures can be pending with the strip hidden: send clears m_previewsShown while they
    // upload.
    m_strip->setVisible(m_previewsShown && !m_pending.isEmpty());
    layoutTiles();
}

void MyChatTextField::rebuildTiles()
{
    qDeleteAll(m_tiles);
    m_tiles.clear();
    const QSize tile(int(m_sx(ChattingStyle::previewTile)), int(m_sy(ChattingStyle::previewTile)));
    for (int i = 0; i < m_pending.size(); ++i) {
        // The callbacks keep the path, not the index, because positions shift: after removing the
        // first of a, b and c, b stands at 0. The index is looked up at the press, and a path no
        // longer in the list is ignored.
        const QString path = m_pending[i];
        auto *item = new ComposerPreviewTile(
            path, tile, m_sy,
            [this, path] {
                const int at = m_pending.indexOf(path);
                if (at >= 0)
                    removeImage(at);
            },
            [this, path] {
                const int at = m_pending.indexOf(path);
                if (at >= 0)
                    editImage(at);
            },
            m_strip);
        item->setObjectName(QStringLiteral("previewTile"));
        // A child added to a parent that is already visible stays hidden until it is shown.
        item->show();
        m_tiles << item;
    }
    layoutTiles();
}

void MyChatTextField::layoutTiles()
{
    // Tiles flow left to right onto as many lines as they need.
    const int gapX = int(m_sx(ChattingStyle::previewGap));
    const int gapY = int(m_sy(ChattingStyle::previewGap));
    const int available = qMax(1, width() - 2 * int(m_sy(ChattingStyle::composerPadding)));
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    for (QWidget *tile : m_tiles) {
        // With 300 available, tiles of 80 by 80 and gaps of 10, three tiles stand at 0, 90 and
        // 180. The fourth would end at 270 + 80 = 350, so it moves to x 0, y 90, and the strip
        // becomes 170 high. Testing x > 0 keeps a tile wider than the line from leaving an empty
        // line above it.
        if (x > 0 && x + tile->width() > available) {
            x = 0;
            y += lineHeight + gapY;
            lineHeight = 0;
        }
        tile->move(x, y);
        x += tile->width() + gapX;
        lineHeight = qMax(lineHeight, tile->height());
    }
    // The tiles are placed by hand, so no layout tells the strip how high it must be.
    m_strip->setFixedHeight(m_tiles.isEmpty() ? 0 : y + lineHeight);
}

void MyChatTextField::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutTiles();
}

QCoro::Task<std::optional<QByteArray>> MyChatTextField::readClipboardPicture()
{
    // No host channel, an error answer, undecodable bytes and a standard exception all end as
    // nullopt, which leaves callers a single case for "no picture".
    if (!m_services.messenger)
        co_return std::nullopt;
    try {
        MethodChannel channel(QStringLiteral("clipboard_plugin"), m_services.messenger);
        auto calling = channel.invokeMethod(QStringLiteral("getImageFromClipboard"));
        const MethodResult answer = co_await calling;
        // Only picture bytes are taken: an error ("ClipboardError"), nothing, a text or any
        // other value means no picture.
        if (!answer.isSuccess() || answer.value.typeId() != QMetaType::QByteArray)
            co_return std::nullopt;
        QByteArray bytes = answer.value.toByteArray();
        if (QImage::fromData(bytes).isNull())
            co_return std::nullopt;
        co_return bytes;
    } catch (const std::exception &error) {
        composerNote(QStringLiteral("clipboard picture unavailable: ") +
                     QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

bool MyChatTextField::addPictureBytes(const QByteArray &bytes)
{
    if (QImage::fromData(bytes).isNull() || !m_services.files)
        return false;
    // The bytes go to a file because the pending list, the tiles and onSendImage work with paths.
    // When the picture cannot be decoded, there is no file area or the write fails, the list stays
    // as it was.
    const auto file = m_services.files->write(QStringLiteral("pasted_clipboard_image_"),
                                              PastedContent::suffixOf(bytes), bytes);
    if (!file)
        return false;
    addImages({*file});
    return true;
}

void MyChatTextField::addImages(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    m_pending << paths;
    // Pending pictures count as something to send, so the mode is text even with an empty field.
    // An empty list, as from a cancelled picker, has already returned and changes nothing.
    setMode(InputType::text);
    rebuildTiles();
    refresh();
}

QCoro::Task<> MyChatTextField::pasteClipboardPicture()
{
    auto alive = m_alive;
    auto reading = readClipboardPicture();
    const std::optional<QByteArray> bytes = co_await reading;
    // The flag is tested before the members below are touched, as the composer may be gone after
    // the wait.
    if (!*alive || !bytes)
        co_return;
    m_previewsShown = true;
    addPictureBytes(*bytes);
    refresh();
}

void MyChatTextField::inserted(const QMimeData *source, bool paste)
{
    if (!source)
        return;
    // A paste takes its picture from the host's channel (below); what the toolkit's clipboard
    // offers as a picture is not used. Drops and input methods bring their picture with them.
    const QByteArray picture = paste ? QByteArray() : PastedContent::pictureBytes(source);
    if (!picture.isEmpty()) {
        m_previewsShown = true;
        addPictureBytes(picture);
        refresh();
        return;
    }
    const QString pasted = source->hasText() ? source->text() : QString();
    // Inserting replaces the selection, so the pasted text begins where the selection did. Pasting
    // "abc" over positions 1 to 3 leaves the cursor at 4, and the span runs from 1 to 4.
    const int start = m_field->textCursor().selectionStart();
    if (!pasted.isEmpty())
        m_field->insertPlainText(pasted);
    // A cursor on the document moves along with later edits, so the span still marks the pasted
    // text when the host's answer arrives after the user has typed elsewhere.
    QTextCursor span(m_field->document());
    span.setPosition(start);
    span.setPosition(m_field->textCursor().position(), QTextCursor::KeepAnchor);
    // A real paste may also bring a picture from the host's clipboard; a drop brings only what
    // it carries.
    if (paste || !pasted.isEmpty())
        checkPasted(span, pasted, paste);
}

void MyChatTextField::removeSpan(QTextCursor &span, const QString &text)
{
    // Only the pasted text goes, and only while it is still there as it was pasted.
    QString expected = text;
    // selectedText gives line breaks as the paragraph separator, so the expected text needs the
    // same form before comparing. If the user has typed inside the span the two differ, and
    // nothing is removed.
    expected.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
    if (span.selectedText() != expected)
        return;
    span.removeSelectedText();
    if (this->text().isEmpty() && m_pending.isEmpty())
        setMode(InputType::voice);
    refresh();
}

// The span and the text are taken by value: they must live in the coroutine's frame while the host
// is asked for its picture.
QCoro::Task<> MyChatTextField::checkPasted(QTextCursor span, QString text, bool readClipboard)
{
    auto alive = m_alive;
    const QString trimmed = text.trimmed();
    if (readClipboard) {
        auto reading = readClipboardPicture();
        const std::optional<QByteArray> bytes = co_await reading;
        if (!*alive)
            co_return;
        if (bytes) {
            // Text that came with the picture (a description, a file name) is not typed text.
            if (!trimmed.isEmpty() && !PastedContent::isPlainWord(trimmed))
                removeSpan(span, text);
            m_previewsShown = true;
            addPictureBytes(*bytes);
            refresh();
            // A picture from the clipboard settles the paste; its text is no longer looked at as
            // an address.
            co_return;
        }
    }
    // Ordinary text gives an empty address and simply stays in the field. Otherwise the address
    // leaves the field and the sheet takes over.
    const QString address = PastedContent::pictureAddress(text);
    if (address.isEmpty())
        co_return;
    removeSpan(span, text);
    Q_EMIT urlSheetOpened(address);
    PastedUrlImage::show(
        this, address, m_sy, m_sx,
        [this, alive](const QString &file) {
            // The sheet may deliver its file after the composer is gone.
            if (!*alive)
                return;
            addImages({file});
        },
        m_services.media, m_services.files);
}

QCoro::Task<> MyChatTextField::send()
{
    m_previewsShown = false;
    if (m_sending) {
        composerNote(QStringLiteral("Đang gửi, bỏ qua yêu cầu mới"));
        refresh();
        co_return;
    }
    // Set before anything is awaited, so a second press during an upload meets the test above and
    // is ignored. refresh also turns it into the button's loading state.
    m_sending = true;
    refresh();
    auto alive = m_alive;
    QString failure;
    try {
        // Files deleted since they were picked are dropped first. If none is left, the message
        // goes on as plain text, or as nothing when the field is blank too.
        QStringList present;
        for (const QString &path : std::as_const(m_pending)) {
            if (QFileInfo::exists(path))
                present << path;
            else
                composerNote(QStringLiteral("Loại bỏ tệp không tồn tại: ") + path);
        }
        if (present != m_pending) {
            m_pending = present;
            rebuildTiles();
        }
        const QString trimmed = text().trimmed();
        if (!m_pending.isEmpty()) {
            if (!m_ops.onSendImage) {
                const auto texts = ChatTexts::of(this);
                MyToast::show(texts->text(ChatText::configurationError) + QStringLiteral(": ") +
                                  texts->text(ChatText::cannotSendImage),
                              MyToastType::fail);
            } else {
                composerNote(QStringLiteral("Gửi %1 ảnh: %2")
                                 .arg(m_pending.size())
                                 .arg(m_pending.join(QStringLiteral(", "))));
                // The operation stays alive with this call even if the composer goes.
                auto operation = m_ops.onSendImage;
                auto sending = operation(m_pending, trimmed);
                co_await sending;
                // The pictures and their text are cleared only after the operation has finished.
                // If it throws, both stay in the composer for another try.
                if (*alive) {
                    m_pending.clear();
                    rebuildTiles();
                    setMode(InputType::voice);
                    setText(QString());
                }
            }
        } else if (!trimmed.isEmpty()) {
            composerNote(QStringLiteral("Gửi tin nhắn văn bản: ") + trimmed);
            if (m_ops.onSend)
                m_ops.onSend(trimmed);
            // The callback runs foreign code that may close the conversation, so the flag is
            // tested even though nothing was awaited.
            if (*alive)
                reset();
        }
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
        // An empty failure means success further down, so an exception without a message needs
        // some text.
        if (failure.isEmpty())
            failure = QStringLiteral("unknown");
    } catch (...) {
        failure = QStringLiteral("unknown");
    }
    if (!*alive)
        co_return;
    if (!failure.isEmpty()) {
        composerNote(QStringLiteral("Lỗi khi gửi: ") + failure);
        // Only the part after the last colon is shown: "Upload: server: timed out" becomes "timed
        // out".
        MyToast::show(ChatTexts::of(this)->error() + QStringLiteral(": ") +
                          failure.section(QLatin1Char(':'), -1).trimmed(),
                      MyToastType::fail);
    }
    // The refresh inside reset still ran with m_sending set, so the loading state ends only with
    // the one below.
    m_sending = false;
    refresh();
}

void MyChatTextField::reset()
{
    m_dictated = false;
    // The mode is set here explicitly because setText below does not pass through textEdited,
    // which would otherwise switch it.
    setMode(InputType::voice);
    m_pending.clear();
    rebuildTiles();
    // With the field still focused the media buttons stay hidden, as they do while typing.
    if (!m_mediaShown && !m_field->hasFocus())
        m_mediaShown = true;
    setText(QString());
    refresh();
}

void MyChatTextField::pickImages()
{
    // A previous send may have hidden the strip, and the new pictures should be seen.
    m_previewsShown = true;
    refresh();
    if (!m_services.dialogs)
        return;
    QStringList paths;
    try {
        paths = m_services.dialogs->openImages(this, QStringLiteral("images"), pictureExtensions());
    } catch (const std::exception &error) {
        qCDebug(lcComposer) << "image picker failed:" << error.what();
        return;
    }
    addImages(paths);
}

void MyChatTextField::pickVideo()
{
    if (!m_services.dialogs || !m_ops.onSendVideo)
        return;
    std::optional<QStringList> paths;
    try {
        paths = m_services.dialogs->openFiles(this, {QStringLiteral("mp4")});
    } catch (const std::exception &error) {
        qCDebug(lcComposer) << "video picker failed:" << error.what();
        return;
    }
    // Only the first file chosen is used. A cancelled dialog, a file that is gone or a missing
    // file area ends here without a message.
    if (!paths || paths->isEmpty() || !QFileInfo::exists(paths->front()) || !m_services.files)
        return;
    // The video is sent from a copy of our own, so that it stays put while it uploads.
    const auto copy = m_services.files->copy(paths->front());
    if (copy)
        m_ops.onSendVideo(*copy);
}

void MyChatTextField::pickFile()
{
    if (!m_services.dialogs || !m_ops.onSendFile)
        return;
    std::optional<QStringList> paths;
    try {
        paths = m_services.dialogs->openFiles(this, documentExtensions());
    } catch (const std::exception &error) {
        qCDebug(lcComposer) << "file picker failed:" << error.what();
        return;
    }
    // Unlike a video, the file goes out under its original path, without a copy. Neither passes
    // through the pending list or the send method.
    if (paths && !paths->isEmpty())
        m_ops.onSendFile(paths->front());
}

void MyChatTextField::removeImage(int index)
{
    if (index < 0 || index >= m_pending.size())
        return;
    m_pending.removeAt(index);
    // With neither pictures nor text left there is nothing to send, so the button returns to
    // dictation.
    if (m_pending.isEmpty() && text().isEmpty())
        setMode(InputType::voice);
    rebuildTiles();
    refresh();
}

QCoro::Task<> MyChatTextField::editImage(int index)
{
    if (index < 0 || index >= m_pending.size())
        co_return;
    auto alive = m_alive;
    // The path is kept because the index may point at another picture, or at none, once the editor
    // closes.
    const QString path = m_pending[index];
    QImageReader reader(path);
    // Applies the orientation stored in the file, so that a photo taken sideways opens upright.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        co_return;
    auto editing = ImageEditorPage::open(Navigator::of(this), picture, m_sy, m_sx);
    const std::optional<QImage> edited = co_await editing;
    if (!*alive || !edited || !m_services.files)
        co_return;
    const QByteArray png = PastedContent::png(*edited);
    if (png.isEmpty())
        co_return;
    const auto file =
        m_services.files->write(QStringLiteral("edited_"), QStringLiteral(".png"), png);
    // The list may have changed while the editor was open: the edit replaces its own picture.
    const int at = m_pending.indexOf(path);
    if (!file || at < 0)
        co_return;
    // The edit was written as a new file and takes the old one's place in the list, which keeps
    // the order of the pictures; the original file is not changed.
    m_pending[at] = *file;
    rebuildTiles();
    refresh();
}

void MyChatTextField::startDictation()
{
    auto alive = m_alive;
    MySpeechToText::openSheet(
        this, text(),
        [this, alive](const QString &result) {
            if (!*alive)
                return;
            // The result is added to whatever the field holds now, not to the text the sheet was
            // opened with.
            setText(text().trimmed() + result);
            // Shows the delete button. The mark lasts until the user next edits the text or the
            // composer is reset.
            m_dictated = true;
            setMode(InputType::text);
            refresh();
        },
        m_sx, m_sy);
}

} // namespace zara::chatting
