/*
 * Runs the operations behind one message's menu and opens its attachment. The closures from
 * menuActions hold a guarded pointer to the object, so an entry chosen after it died does nothing.
 * Copy, recall and save are coroutines: they work on their own copy of the message and look at the
 * guarded pointer again after waiting. Standard exceptions thrown while they work are caught in
 * the same coroutine and end as a log line, mostly with a toast, and a false or empty answer. The
 * services come in through the ports, which are tested for null before use.
 */
#include "chatting/screens/message_actions/message_actions.h"

#include "chatting/chat_media_downloads.h"
#include "chatting/local_files/chat_local_files.h"
#include "chatting/localization/chat_texts.h"
#include "chatting/models/chat_action_results.h"
#include "chatting/pin_chat/pin_chat_bloc.h"
#include "chatting/screens/text/chat_html_text.h"
#include "platform/channels/method_channel.h"
#include "platform/images/network_image_loader.h"
#include "platform/widgets/images/image_cache.h"
#include "platform/widgets/url_launcher.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/pickers/file_dialog_port.h"
#include "ui/sizing/static_relative_builder.h"
#include "ui/toast/my_toast.h"
#include "ui/viewer/image_saving.h"
#include "ui/viewer/multi_image_view.h"

#include <QClipboard>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QVariantMap>
#include <QWidget>

namespace zara::chatting {

namespace {

Q_LOGGING_CATEGORY(lcMedia, "zara.chat.media", QtInfoMsg)

constexpr int imageType = 2;
constexpr int pendingImageType = -2;
constexpr int videoType = 6;

// A link as it may be logged: no query, no fragment, no credentials.
QString loggable(const QString &link)
{
    return QUrl(link)
        .adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString();
}

bool isWebAddress(const QUrl &url)
{
    // The host is tested besides the scheme because a URL can be valid and carry http without
    // naming a server. File paths and other schemes fail here too.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

MessageActions::MessageActions(ChatDetail message, bool own, MessageActionPorts ports,
                               QWidget *host)
    : QObject(host)
    , m_message(std::move(message))
    , m_own(own)
    , m_ports(std::move(ports))
    , m_host(host)
{
}

RightClickCopyText::Actions MessageActions::menuActions()
{
    RightClickCopyText::Actions actions;
    QPointer<MessageActions> self(this);
    // A QCoro task starts running when it is called. The empty continuation only takes the answer,
    // which the menu has no use for.
    actions.copy = [self] {
        if (self)
            QCoro::connect(self->copy(), self.data(), [](bool) {});
    };
    actions.reply = [self] {
        if (self && self->m_ports.onReply)
            self->m_ports.onReply(self->m_message);
    };
    actions.forward = [self] {
        if (self && self->m_ports.onForward)
            self->m_ports.onForward(self->m_message);
    };
    actions.pin = [self] {
        if (self)
            self->togglePin();
    };
    actions.edit = [self] {
        if (self && self->m_ports.onEdit)
            self->m_ports.onEdit(self->m_message.id, plainText(self->m_message.content));
    };
    actions.recall = [self] {
        if (self)
            QCoro::connect(self->recall(), self.data(), [](bool) {});
    };
    actions.download = [self] {
        if (self)
            QCoro::connect(self->save(), self.data(), [](const QString &) {});
    };
    return actions;
}

QString MessageActions::plainText(const QString &content)
{
    return ChatHtmlText::documentText(content);
}

bool MessageActions::isLocalOnly(const ChatDetail &message)
{
    // One of the three is enough: a message with a positive id that is still loading, or has
    // failed, counts as local too, and recall then removes it without asking the server.
    return message.id < 0 || message.loading || message.error;
}

QString MessageActions::proposedName(const ChatDetail &message)
{
    const bool video = message.type == videoType;
    QString name = message.content;
    if (name.isEmpty())
        name = (video ? QStringLiteral("video_") : QStringLiteral("image_")) +
               QString::number(message.id) + (video ? QStringLiteral(".mp4") : ".png");
    const QStringList kept = video ? QStringList{QStringLiteral(".mp4")}
                                   : QStringList{QStringLiteral(".png"), QStringLiteral(".jpg"),
                                                 QStringLiteral(".jpeg")};
    const bool keeps = std::any_of(kept.begin(), kept.end(), [&](const QString &extension) {
        return name.endsWith(extension, Qt::CaseInsensitive);
    });
    // Everything from the first dot on is replaced, not just the last extension: a video named
    // "clip.final.MOV" becomes "clip.mp4". A picture named "a.b.JPG" is kept as it is, since the
    // comparison ignores case.
    if (!keeps)
        name = name.section(QLatin1Char('.'), 0, 0) + (video ? QStringLiteral(".mp4") : ".png");
    // The sender chose the name: only its last plain segment is proposed.
    const QString fallback = video ? QStringLiteral("video.mp4") : QStringLiteral("image.png");
    QString safe = ImageSaving::safeBaseName(name, fallback);
    // A name such as ".mov" has nothing before its dot and arrives here as ".mp4", an extension
    // without a name, so the fallback takes its place.
    if (safe.startsWith(QLatin1Char('.')))
        safe = fallback;
    return safe;
}

MessageActions::Gallery MessageActions::galleryOf(const ChatDetail &message,
                                                  const QList<ChatDetail> &cached)
{
    const auto kindOf = [](const ChatDetail &picture) {
        // Only a file this program handed to the message is read from the disk.
        return picture.type == pendingImageType && ChatLocalFiles::isOwn(picture.href)
                   ? ImageViewType::file
                   : ImageViewType::network;
    };
    Gallery gallery;
    int found = -1;
    for (const ChatDetail &picture : cached) {
        if ((picture.type != imageType && picture.type != pendingImageType) ||
            picture.href.isEmpty())
            continue;
        // The index counts the pictures kept so far, not the cached messages. For a text, picture
        // A and picture B, opened on B, the links are A and B and the index is 1. If an id occurs
        // twice, the later row wins.
        if (picture.id == message.id)
            found = int(gallery.links.size());
        gallery.links << picture.href;
        gallery.types.push_back(kindOf(picture));
    }
    if (found < 0)
        return {{message.href}, {kindOf(message)}, 0};
    gallery.index = found;
    return gallery;
}

bool MessageActions::openAttachment(const QList<ChatDetail> &cached)
{
    const bool picture = m_message.type == imageType || m_message.type == pendingImageType;
    // Whatever is not a sent or pending picture goes to the launcher, and openLink then refuses a
    // link that is not a web address.
    if (!picture)
        return !m_message.href.isEmpty() && openLink(m_message.href, m_ports.launcher);
    if (m_message.href.isEmpty()) {
        toast(ChatTexts::of(m_host.data())->text(ChatText::cannotLoadImage), false);
        return false;
    }
    Navigator *navigator = m_host ? Navigator::of(m_host) : nullptr;
    if (!navigator)
        return false;
    Gallery gallery = galleryOf(m_message, cached);
    StaticRelativeBuilder units(m_host);
    auto *view = new MultiImageView(units.syFunction(), gallery.links, std::move(gallery.types),
                                    gallery.index);
    if (m_ports.dialogs)
        view->setFileDialogs(m_ports.dialogs.get());
    auto pushing = navigator->push(new PageRoute(view));
    QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
    // The answer does not wait for the push to finish: true means the route was handed to the
    // navigator.
    return true;
}

bool MessageActions::openLink(const QString &link, UrlLauncher *launcher)
{
    const QUrl url(link);
    if (!isWebAddress(url)) {
        // Only the scheme of a refused link is logged, never the link.
        qCDebug(lcMedia).noquote()
            << "refused to open a link that is not a web address:" << url.scheme();
        return false;
    }
    return (launcher ? *launcher : UrlLauncher::global()).open(url);
}

void MessageActions::toast(const QString &text, bool success) const
{
    if (m_ports.toast) {
        m_ports.toast(text, success);
        return;
    }
    MyToast::show(text, success ? MyToastType::success : MyToastType::fail);
}

QCoro::Task<bool> MessageActions::copy()
{
    QPointer<MessageActions> self(this);
    // This copy lives in the coroutine's frame, so it can still be read after an await during
    // which this object was deleted. m_message could not.
    const ChatDetail message = m_message;
    // The toast speaks the main navigator's language, else the host's.
    const QObject *where = m_host.data();
    if (Navigator *root = m_host ? Navigator::rootOf(m_host) : nullptr)
        where = root;
    // The texts are fetched before the first await, while the host is still there to tell the
    // language; the closing toast needs them even if it is gone by then.
    const auto texts = ChatTexts::of(where);
    bool copied = false;
    // The link decides, not the message type: without one the text goes to the clipboard at once,
    // with one the message is treated as a picture and fetched.
    if (message.href.isEmpty()) {
        if (QClipboard *clipboard = QGuiApplication::clipboard()) {
            clipboard->setText(plainText(message.content));
            copied = true;
        }
    } else {
        try {
            ImageCache *cache = m_ports.images ? m_ports.images : ImageCache::global();
            BinaryMessenger *messenger = m_ports.messenger;
            // Throwing sends a missing service down the same road as a failed load: the catch logs
            // it, copied stays false and the user sees the failure toast.
            if (!cache || !messenger)
                throw std::runtime_error("no picture cache or host channel");
            if (!isWebAddress(QUrl(message.href)))
                throw std::runtime_error("not a web address");
            auto loading = cache->loader().load(message.href);
            const QByteArray bytes = co_await loading;
            MethodChannel channel(QStringLiteral("clipboard_plugin"), messenger);
            auto calling = channel.invokeMethod(QStringLiteral("setImageToClipboard"),
                                                QVariantMap{{QStringLiteral("pngData"), bytes}});
            const MethodResult answer = co_await calling;
            if (answer.isSuccess())
                copied = true;
            else
                qCDebug(lcMedia).noquote() << "Failed to copy image:" << answer.value.toString();
        } catch (const std::exception &error) {
            qCDebug(lcMedia).noquote() << "Error:" << error.what();
        }
    }
    const QString shown =
        copied ? texts->text(ChatText::copiedMessage) : texts->text(ChatText::cannotCopyMessage);
    // The toast port went with the object, so without it the application's toast is called
    // directly.
    if (self)
        self->toast(shown, copied);
    else
        MyToast::show(shown, copied ? MyToastType::success : MyToastType::fail);
    co_return copied;
}

QCoro::Task<bool> MessageActions::recall()
{
    QPointer<MessageActions> self(this);
    const ChatDetail message = m_message;
    if (isLocalOnly(message)) {
        // It never reached the server: nothing to ask, the row just goes.
        if (m_ports.onDeleted)
            m_ports.onDeleted(message.id);
        co_return true;
    }
    if (!m_ports.recall)
        co_return false;
    // The function is copied into this frame because its captures must last through the await,
    // even when this object and its ports are deleted meanwhile.
    auto recalling = m_ports.recall;
    bool removed = false;
    try {
        auto deleting = recalling(int(message.id));
        const LockUnlockChat answer = co_await deleting;
        removed = answer.success;
    } catch (const std::exception &error) {
        qWarning().noquote() << "[Chat] the recall failed:" << error.what();
        co_return false;
    }
    // The server has answered, but onDeleted went with the object. The caller still learns the
    // result.
    if (!self)
        co_return removed;
    // Only an answer from the server gets this far. An exception has already returned false above,
    // with a warning in the log and no toast.
    if (removed) {
        if (self->m_ports.onDeleted)
            self->m_ports.onDeleted(message.id);
    } else {
        self->toast(QStringLiteral("Thất bại"), false);
    }
    co_return removed;
}

void MessageActions::togglePin()
{
    if (!m_ports.pins)
        return;
    const PinChatState &state = m_ports.pins->state();
    // This stays false when the pins are not loaded or belong to another conversation, and the
    // request sent below is then a pin, never an unpin.
    bool pinned = false;
    // Only the pins of this message's own conversation count.
    if (state.kind == PinChatKind::Loaded && state.internalChatId == m_message.internalChatId) {
        for (const PinItem &item : state.pinList.data)
            pinned = pinned || item.id == m_message.id;
    }
    const int chatId = int(m_message.internalChatId);
    const int detailId = int(m_message.id);
    if (pinned)
        m_ports.pins->add(RemovePinChatEvent{chatId, detailId});
    else
        m_ports.pins->add(AddPinChatEvent{chatId, detailId});
}

QCoro::Task<QString> MessageActions::save()
{
    QPointer<MessageActions> self(this);
    const ChatDetail message = m_message;
    const bool video = message.type == videoType;
    const auto texts = ChatTexts::of(m_host.data());
    const QString kind = video ? QStringLiteral("video") : QStringLiteral("image");
    qCDebug(lcMedia) << "[DownloadMedia] Starting media download, type:" << message.type;
    QString written;
    try {
        // A message without a link may carry the address in its content instead.
        const QString link = message.href.isEmpty() ? message.content : message.href;
        const QString proposed = proposedName(message);
        const QUrl url(link);
        if (!isWebAddress(url) || url.isRelative())
            throw std::runtime_error("Invalid URL: " + loggable(link).toStdString());
        if (!m_ports.media || !m_ports.dialogs)
            throw std::runtime_error("no download or save dialog");
        qCDebug(lcMedia).noquote() << "[DownloadMedia] Downloading from network:" << loggable(link);
        // The shared pointer is copied so that the downloader outlives the await even if the ports
        // do not.
        auto media = m_ports.media;
        auto downloading = media->download(link);
        const HttpResponse response = co_await downloading;
        if (response.status != 200)
            throw std::runtime_error("Network error: " + std::to_string(response.status));
        // The address that finally answered is tested as well, because a redirect may lead
        // elsewhere than the link checked above. An empty one is accepted.
        if (!isWebAddress(response.url) && !response.url.isEmpty())
            throw std::runtime_error("Network error: redirected away from the web");
        // Without the object there is no host for the dialog and no port to open it, so the
        // downloaded bytes are dropped.
        if (!self)
            co_return QString();
        const std::optional<QString> chosen = self->m_ports.dialogs->saveFile(
            self->m_host, QStringLiteral("Save ") + (video ? "Video" : "Image"), proposed);
        if (!chosen || chosen->isEmpty()) {
            qCDebug(lcMedia) << "[DownloadMedia] User cancelled file picker";
            // Cancelling is no failure, hence the success style.
            self->toast(texts->text(ChatText::cancel) + QLatin1Char(' ') + kind, true);
            co_return QString();
        }
        const QString folder = QFileInfo(*chosen).absolutePath();
        // The extension follows the name chosen in the dialog: "cat.JPG" gives ".jpg", while
        // "cat.gif" or a bare "cat" gives ".png". A video gets ".mp4" whatever was typed.
        QString extension = video ? QStringLiteral(".mp4") : QStringLiteral(".png");
        for (const char *kept : {".jpg", ".jpeg"}) {
            if (!video && chosen->endsWith(QLatin1String(kept), Qt::CaseInsensitive))
                extension = QLatin1String(kept);
        }
        const qint64 now =
            self->m_ports.now ? self->m_ports.now() : QDateTime::currentMSecsSinceEpoch();
        const QString target =
            ImageSaving::targetPath(*chosen, proposed, now, extension,
                                    [](const QString &p) { return QFileInfo::exists(p); });
        // The file must land in the folder chosen, whatever the names held.
        const QString parent = QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath();
        if (parent.isEmpty() || parent != QFileInfo(folder).canonicalFilePath())
            throw std::runtime_error("the file would leave the chosen folder");
        qCDebug(lcMedia) << "[DownloadMedia] Saving to:" << target;
        const QString error = ImageSaving::writeNew(target, response.body);
        if (!error.isEmpty())
            throw std::runtime_error(error.toStdString());
        qCDebug(lcMedia) << "[DownloadMedia] Saved successfully to:" << target;
        // Set only once the file is on disk, so the ways out before this point answer with an
        // empty path.
        written = target;
        self->toast(texts->text(ChatText::success), true);
    } catch (const std::exception &error) {
        qCDebug(lcMedia).noquote() << "[DownloadMedia] Error:" << error.what();
        if (self)
            self->toast(texts->text(ChatText::failed) + QStringLiteral(": ") +
                            QString::fromUtf8(error.what()),
                        false);
    }
    co_return written;
}

} // namespace zara::chatting
