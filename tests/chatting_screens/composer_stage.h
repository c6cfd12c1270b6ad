/*
 * Builds a complete window around one composer, so that a test can drive it with synthetic keys,
 * scripted file dialogs and a scripted clipboard. The constructor wires the services first, then a
 * navigator whose route builder creates the composer, and finally shows the window and waits for
 * it to become active. Tests steer later behaviour through the dialog answers and the host
 * picture, both read at the moment of each request. Transitions, keyboard inset and toasts are
 * shared by the whole process, so two stages should not be alive at once.
 */
#pragma once

#include "chatting/chat_media_downloads.h"
#include "chatting/localization/chat_texts.h"
#include "chatting/screens/my_chat_text_field.h"
#include "platform/channels/messenger_link.h"
#include "platform/channels/method_channel.h"
#include "platform/files/private_file_area.h"
#include "platform/http/plain_http_client.h"
#include "platform/localization/localization_scope.h"
#include "support/async.h"
#include "ui/l10n/ui_kit_texts.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/pickers/file_dialog_port.h"
#include "ui/sizing/keyboard_inset.h"
#include "ui/toast/my_toast.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QLocale>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <deque>
#include <memory>

namespace zara::test {

// Answers the composer's file dialogs from a script.
class ScriptedDialogs final : public FileDialogPort
{
public:
    // Each entry is the complete result of one dialog, taken from the front.
    std::deque<QStringList> answers;
    QStringList lastFilter;

    QStringList openImages(QWidget *, const QString &, const QStringList &ext) override
    {
        lastFilter = ext;
        return next();
    }
    bool canOpenFiles() const override { return true; }
    // Draws on the same queue as openImages, so answers must be queued in the order the dialogs
    // open, whatever their kind. The result is engaged even when the script has run out.
    std::optional<QStringList> openFiles(QWidget *, const QStringList &ext) override
    {
        lastFilter = ext;
        return next();
    }

private:
    QStringList next()
    {
        // An exhausted script yields an empty list, because front() on an empty deque is
        // undefined.
        if (answers.empty())
            return {};
        QStringList a = answers.front();
        answers.pop_front();
        return a;
    }
};

// A key press and release as the window would send them to the focused widget.
inline void pressKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString &text = {})
{
    // sendEvent delivers before it returns and takes no ownership, so the events can live on the
    // stack.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// Types text one character at a time.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        pressKey(widget, 0, Qt::NoModifier, QString(c));
}

inline QByteArray pngBytes(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A window in Vietnamese with a navigator whose first page holds the composer at its foot, the
// host's clipboard channel answered from a script on a private channel link, a private file area
// in a temporary folder and toasts bound to the navigator.
struct ComposerStage
{
    // Declared first and so destroyed last: the folder outlives the file area and the widgets that
    // may still use it.
    QTemporaryDir temp;
    std::shared_ptr<PrivateFileArea> files = std::make_shared<PrivateFileArea>(temp.path());
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    // Declared before the window because the composer's services keep a pointer to its app side.
    MessengerLink link;
    // What the host answers to "getImageFromClipboard": picture bytes, or none for its error.
    std::optional<QByteArray> hostPicture;
    int clipboardReads = 0;
    QWidget window;
    Navigator *navigator = nullptr;
    // Set by the route builder, which ignores the route's settings: a further generated route
    // would build a new composer and move this pointer to it.
    chatting::MyChatTextField *composer = nullptr;

    explicit ComposerStage(chatting::MyChatTextField::Operations ops,
                           std::shared_ptr<PlainHttpClient> http = {})
    {
        Navigator::setInstantTransitions(true);
        KeyboardInset::setHeight(0);
        LocalizationScope::install(&window, QLocale(QLocale::Vietnamese),
                                   {ui::UiKitTexts::delegate(), chatting::ChatTexts::delegate()});
        MethodChannel(QStringLiteral("clipboard_plugin"), &link.hostSide())
            .setMethodCallHandler([this](MethodCall call) -> QCoro::Task<MethodResult> {
                // Other methods are turned away before the counter, so clipboardReads counts
                // picture requests only, failed ones included.
                if (call.method != QLatin1String("getImageFromClipboard"))
                    co_return MethodResult::notImplemented();
                ++clipboardReads;
                if (!hostPicture)
                    co_return MethodResult::error(
                        QStringLiteral("ClipboardError"),
                        QStringLiteral("No image found or failed to convert to PNG."));
                co_return MethodResult::success(*hostPicture);
            });
        if (!http)
            http = std::make_shared<PlainHttpClient>();
        chatting::MyChatTextField::Services services{files, dialogs, &link.appSide(),
                                                     chatting::ChatMediaDownloads::over(http)};
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        Navigator::Options options;
        // The operations and services are captured by value, since the builder can run after the
        // constructor's locals are gone.
        options.onGenerateRoute = [this, ops, services](const RouteSettings &) {
            auto *page = new QWidget;
            auto *column = new QVBoxLayout(page);
            column->setContentsMargins(0, 0, 0, 0);
            column->addStretch(1);
            composer = new chatting::MyChatTextField(ops, unitSyFn(), unitSxFn(), services);
            column->addWidget(composer);
            return new PageRoute(page);
        };
        navigator = new Navigator(options);
        layout->addWidget(navigator);
        MyToast::create(navigator);
        window.resize(500, 700);
        window.show();
        window.activateWindow();
        // Key handling depends on an active window. The wait ends after two seconds either way,
        // and its result is not checked.
        waitUntil([this] { return window.isActiveWindow(); }, 2000);
        spin(10);
    }
    ~ComposerStage()
    {
        // Members are destroyed after this body, so the toast lets go while its navigator still
        // exists.
        MyToast::reset();
        Navigator::setInstantTransitions(false);
    }

    // For example, 932 becomes 1024 * 0.75 = 768.
    static RelativeUnit unitSyFn()
    {
        return [](double v) { return v * 1024.0 / 932.0 * 1.5 * 16.0 / 32.0; };
    }
    // For example, 430 becomes 720 * 0.75 = 540.
    static RelativeUnit unitSxFn()
    {
        return [](double v) { return v * 720.0 / 430.0 * 1.5 * 16.0 / 32.0; };
    }

    // A picture file outside the private area, as the image picker would give.
    QString pictureFile(const QString &name, QColor colour = Qt::red)
    {
        // An existing file of the same name is overwritten. The QFile closes on return, so the
        // bytes are on disk before the caller uses the path.
        const QString path = temp.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(pngBytes({60, 40}, colour));
        return path;
    }

    int routeCount() const { return int(navigator->routes().size()); }
};

} // namespace zara::test
