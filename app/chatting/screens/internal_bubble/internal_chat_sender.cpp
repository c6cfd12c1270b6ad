/*
 * Keeps one internal chat's message list, newest first, and carries outgoing texts and attachments
 * from a pending row to the server's answer or to a failed row. A send puts a row with a temporary
 * id into the list, starts a coroutine, and finds the row again by that id once the request ends.
 * Coroutines can resume after this object is gone, so a QPointer is checked after a wait before
 * members are touched. Uploads share a progress table keyed by local path, and changes reach the
 * view through signals. Cache writes are gathered and made once control returns to the event loop.
 */
#include "chatting/screens/internal_bubble/internal_chat_sender.h"

#include "chatting/local_files/chat_local_files.h"
#include "chatting/localization/chat_texts.h"
#include "data/errors/network_exception.h"
#include "data/errors/no_connection_exception.h"
#include "platform/guarded_zone.h"
#include "platform/http/http_error.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

namespace zara::chatting {

namespace {

Q_LOGGING_CATEGORY(lcSender, "zara.chat.internal.send")

constexpr int kTextType = 1;
// Types of rows whose attachment still lives on this computer. resendTask chooses the upload to
// repeat by these values, and pendingAttachment decides by them where the path is stored.
constexpr int kPendingImage = -2;
constexpr int kPendingFile = -3;
constexpr int kPendingVideo = -4;

qint64 nowSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}

// Splits a path without touching the disk: "/tmp/a.tar.gz" gives dirname "/tmp", basename
// "a.tar.gz", extension ".gz" and filename "a.tar". The extension carries its dot, or is empty
// when there is no suffix.
FileName fileNameOf(const QString &path)
{
    const QFileInfo info(path);
    FileName name;
    name.dirname = info.path();
    name.basename = info.fileName();
    const QString suffix = info.suffix();
    name.extension = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    // A name such as "a." has an empty suffix, and completeBaseName would drop its dot, so the
    // whole file name is used instead.
    name.filename = suffix.isEmpty() ? info.fileName() : info.completeBaseName();
    return name;
}

} // namespace

// Keeps what follows the last colon, so "Upload: disk: full" becomes "full". Without a colon
// lastIndexOf gives -1, the cut starts at 0 and the whole text stays.
QString errorDetail(std::exception_ptr error)
{
    const QString text = GuardedZone::describe(error);
    return text.mid(text.lastIndexOf(u':') + 1).trimmed();
}

// Why a text did not go, in words for the person who sent it: the kind of a transport failure,
// the server's own message when it refused, never a piece of the request or its address.
QString sendFailureReason(std::exception_ptr error, bool vietnamese)
{
    static const ChatTextTableVi vi;
    static const ChatTextTableEn en;
    const ChatTextTable &texts = vietnamese ? static_cast<const ChatTextTable &>(vi) : en;
    try {
        // Rethrowing is how the type inside the exception_ptr is recovered; the handlers below
        // then sort it. A null pointer must not be passed in.
        std::rethrow_exception(error);
    } catch (const HttpError &failure) {
        switch (failure.kind()) {
        case HttpErrorKind::connectionTimeout:
        case HttpErrorKind::sendTimeout:
        case HttpErrorKind::receiveTimeout:
            return texts.text(ChatText::sendFailedTimeout);
        case HttpErrorKind::badCertificate:
            return texts.text(ChatText::sendFailedCertificate);
        case HttpErrorKind::badResponse: {
            // A bad response can come without a response object; the text then shows status 0.
            const int status = failure.response() ? failure.response()->status : 0;
            return texts.text(ChatText::sendFailedStatus).arg(status);
        }
        case HttpErrorKind::cancel:
            return texts.text(ChatText::sendCancelled);
        case HttpErrorKind::connectionError:
            return texts.text(ChatText::sendFailedUnreachable);
        case HttpErrorKind::unknown:
            // Leaves the switch and the handler, ending at the general text after the try block,
            // as does an exception of a type not named here.
            break;
        }
    } catch (const NoConnectionException &) {
        return texts.text(ChatText::sendFailedOffline);
    } catch (const NetworkException &refused) {
        // A blank message from the server would show an empty reason, so it is replaced by the
        // general refusal text.
        if (!refused.message().trimmed().isEmpty())
            return refused.message().trimmed();
        return texts.text(ChatText::sendRefused);
    } catch (...) {
    }
    return texts.text(ChatText::sendNotTaken);
}

InternalChatSender::InternalChatSender(InternalChatSends sends, BubbleUser me, Hooks hooks,
                                       bool vietnamese, QObject *parent)
    : QObject(parent)
    , m_sends(std::move(sends))
    , m_me(std::move(me))
    , m_hooks(std::move(hooks))
    , m_vietnamese(vietnamese)
{
}

InternalChatSender::~InternalChatSender()
{
    // A write asked for in the last turn still reaches the cache (the hooks must outlive it).
    if (m_cacheScheduled)
        flushCache();
}

// Replaces the whole list, even while sends are running. They look their row up by id afterwards,
// so a pending row absent from the new list makes applyAnswer and markFailed do nothing.
void InternalChatSender::setDetails(QList<ChatDetail> details)
{
    m_details = std::move(details);
    Q_EMIT listReset();
}

// The target stays set until a text send that started with it ends, or until new attachment rows
// are inserted.
void InternalChatSender::setReplyTo(std::optional<ChatDetail> message)
{
    m_replyTo = std::move(message);
}

// sendMessage takes edit mode from m_editMessage being non-empty, not from the id, so both fields
// are set and cleared together.
void InternalChatSender::startEdit(qint64 messageId, const QString &plainText)
{
    m_editingId = messageId;
    m_editMessage = plainText;
}

void InternalChatSender::cancelEdit()
{
    m_editingId = 0;
    m_editMessage.clear();
}

QString InternalChatSender::formatFileSize(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" bytes");
    if (bytes < 1048576)
        return QString::number(double(bytes) / 1024.0, 'f', 2) + QStringLiteral(" KB");
    return QString::number(double(bytes) / 1048576.0, 'f', 2) + QStringLiteral(" MB");
}

// Only '/' separates directories here; a path without one is returned whole, since -1 + 1 starts
// the cut at 0.
QString InternalChatSender::nameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// Decides by the last extension alone, ignoring case, and never opens the file: "photo.JPG" is an
// image, while "a.tar.gz" is unsupported because "gz" is not listed.
InternalChatSender::FileKind InternalChatSender::classify(const QString &path)
{
    static const QStringList images = {"jpg", "jpeg", "png", "gif", "bmp", "webp", "heic"};
    static const QStringList videos = {"mp4", "mov", "wmv", "avi", "mkv", "flv", "mpg", "mpeg"};
    static const QStringList files = {"ipa",  "apk", "aab", "pdf", "doc",  "docx", "dot",
                                      "dotx", "rar", "zip", "xls", "xlsx", "csv",  "txt"};
    // The dot is searched in the name only, so a dot in a directory, as in "/my.dir/readme", is
    // not taken for an extension.
    const QString last = nameOf(path);
    const int dot = last.lastIndexOf(u'.');
    if (dot < 0)
        return FileKind::unsupported;
    const QString extension = last.mid(dot + 1).toLower();
    if (images.contains(extension))
        return FileKind::image;
    if (videos.contains(extension))
        return FileKind::video;
    if (files.contains(extension))
        return FileKind::file;
    return FileKind::unsupported;
}

qint64 InternalChatSender::nextTempId()
{
    // One counter for every kind of send; ids already in the list (a cached failed row from an
    // earlier session) are skipped.
    do {
        // Counts down before testing: from -5, with -6 already in the list, the result is -7. The
        // counter moves on with each call, so records made before any of them is inserted still
        // get distinct ids.
        --m_tempCounter;
    } while (indexOfId(m_tempCounter) >= 0);
    return m_tempCounter;
}

// Fills what pending rows have in common. The id is left to the caller, which must set it from
// nextTempId before inserting, because the send finds its row by that id.
ChatDetail InternalChatSender::pendingBase(int type) const
{
    ChatDetail message;
    message.loading = true;
    message.error = false;
    message.internalChatId = m_chatId;
    message.senderId = m_me.id;
    message.senderName = m_me.fullName;
    message.user.id = m_me.id;
    message.user.username = m_me.username;
    message.user.fullName = m_me.fullName;
    message.type = type;
    message.createdAtTimestamp = nowSeconds();
    message.idQuotedReply = -1;
    return message;
}

ChatDetail InternalChatSender::pendingAttachment(const QString &path, FileKind kind)
{
    // The one place a path of this computer enters a message.
    ChatLocalFiles::remember(path);
    ChatDetail message;
    switch (kind) {
    case FileKind::image:
        message = pendingBase(kPendingImage);
        message.content = nameOf(path);
        message.href = path;
        message.thumb = path;
        break;
    case FileKind::video:
        message = pendingBase(kPendingVideo);
        // A video keeps its path in content and leaves href alone; resendTask falls back to
        // content for this type.
        message.content = path;
        break;
    default:
        message = pendingBase(kPendingFile);
        message.content = nameOf(path);
        message.href = path;
        message.thumb = path;
        message.fileName = fileNameOf(path);
        // QFileInfo reports size 0 for a file that does not exist, so such a row shows "0 bytes".
        message.size = formatFileSize(QFileInfo(path).size());
        break;
    }
    message.id = nextTempId();
    return message;
}

// Prepends one by one, so the last element ends up newest: inserting a, b, c gives c, b, a at the
// top. The signal describes them as one block starting at index 0.
void InternalChatSender::insertNewest(const QList<ChatDetail> &newestLast)
{
    for (const ChatDetail &message : newestLast)
        m_details.prepend(message);
    Q_EMIT rowsInserted(0, int(newestLast.size()));
}

// Coroutines keep ids rather than indexes across a wait, because rows inserted meanwhile shift the
// positions. Returns -1 when the row is gone, which applyAnswer and markFailed accept.
int InternalChatSender::indexOfId(qint64 id) const
{
    for (int i = 0; i < m_details.size(); ++i) {
        if (m_details[i].id == id)
            return i;
    }
    return -1;
}

int InternalChatSender::indexOfValue(const ChatDetail &value) const
{
    return int(m_details.indexOf(value));
}

// Puts the server's message in place of the pending row. A negative index means the row left the
// list during the request, and the answer is then not inserted.
void InternalChatSender::applyAnswer(int index, const ChatDetail &answer)
{
    if (index < 0)
        return;
    // The same message may have come in through insertLive before the answer. If id 900 is already
    // at row 0 and the pending row is at 2, row 2 is removed instead of showing the message twice.
    const int shown = indexOfId(answer.id);
    if (shown >= 0 && shown != index) {
        m_details.removeAt(index);
        Q_EMIT listReset();
        return;
    }
    m_details[index] = answer;
    Q_EMIT rowChanged(index);
}

// Changes only the two flags, so the row keeps its temporary id, type and local path, which a
// resend needs.
void InternalChatSender::markFailed(int index)
{
    if (index < 0)
        return;
    m_details[index].loading = false;
    m_details[index].error = true;
    Q_EMIT rowChanged(index);
}

// An entry for a path also means that its upload is under way: progress callbacks report only
// while the key is present.
void InternalChatSender::setProgress(const QString &path, double percent)
{
    m_progress[path] = percent;
    Q_EMIT progressChanged(path, percent);
}

void InternalChatSender::clearProgress(const QString &path)
{
    // From here on a late progress callback finds no key and is ignored, so it cannot bring the
    // entry back. No signal goes out.
    m_progress.remove(path);
}

std::optional<double> InternalChatSender::progress(const QString &path) const
{
    const auto it = m_progress.constFind(path);
    if (it == m_progress.cend())
        return std::nullopt;
    return *it;
}

// Several changes in one turn of the event loop lead to a single write, which saves the list as it
// stands when the timer fires, not as it was at the first call.
void InternalChatSender::scheduleCache()
{
    if (m_cacheScheduled)
        return;
    m_cacheScheduled = true;
    // With this object as its context the timer does not fire after destruction, which is why the
    // destructor flushes a pending write itself.
    QTimer::singleShot(0, this, [this] { flushCache(); });
}

void InternalChatSender::flushCache()
{
    if (!m_cacheScheduled)
        return;
    // Cleared before the hook runs, so a change made from inside the hook can schedule another
    // write.
    m_cacheScheduled = false;
    if (m_hooks.saveCache)
        m_hooks.saveCache(m_chatId, m_details);
}

// The log gets the error's description, while the user sees only the general text.
void InternalChatSender::unachievable(const QString &what, std::exception_ptr error)
{
    qCWarning(lcSender).noquote() << what << "failed:" << GuardedZone::describe(error);
    if (m_hooks.toast)
        m_hooks.toast(ChatTexts::edition(m_vietnamese).text(ChatText::unachievable), false);
}

bool InternalChatSender::insertLive(const ChatDetail &message)
{
    // The id is already present when the answer to our own send came first or the message was
    // delivered twice. Together with the check in applyAnswer this covers both orders of arrival.
    if (indexOfId(message.id) >= 0)
        return false;
    m_details.prepend(message);
    Q_EMIT rowsInserted(0, 1);
    Q_EMIT mentionMoment();
    return true;
}

// ---- text ----

void InternalChatSender::sendMessage(const QString &text)
{
    // An edit rewrites the existing row and returns before a pending row is made. Edit mode and
    // the reply target end even if the row has left the list.
    if (!m_editMessage.isEmpty()) {
        const int index = indexOfId(m_editingId);
        if (index >= 0) {
            m_details[index].content = text;
            Q_EMIT rowChanged(index);
        }
        cancelEdit();
        m_replyTo.reset();
        scheduleCache();
        return;
    }
    ChatDetail pending = pendingBase(kTextType);
    pending.id = nextTempId();
    pending.content = text;
    pending.quoted = m_replyTo ? Boxed<ChatDetail>(*m_replyTo) : Boxed<ChatDetail>(ChatDetail{});
    // The row goes in before the coroutine starts, because sendText only looks it up by id and
    // never inserts it.
    insertNewest({pending});
    Q_EMIT mentionMoment();
    spawn([this, text, pending] { return sendText(text, pending); },
          QStringLiteral("internal chat text send"));
}

QCoro::Task<> InternalChatSender::sendText(QString text, std::optional<ChatDetail> pending)
{
    // Turns null if the sender is destroyed while the request runs. It must be tested after a
    // co_await before any member is used.
    QPointer<InternalChatSender> self(this);
    const qint64 chatId = m_chatId;
    const qint64 pendingId = pending ? pending->id : 0;
    // The target as the send starts: the view may take it off the composer, or choose
    // another, while the request runs.
    const std::optional<ChatDetail> replyTarget = m_replyTo;
    std::optional<int> replyId;
    if (replyTarget)
        replyId = int(replyTarget->id);
    std::exception_ptr failure;
    try {
        auto request = m_sends.text(int(chatId), text, replyId);
        auto answer = co_await std::move(request);
        if (!self)
            co_return;
        // If the user picked another target during the request, the two differ and the new choice
        // stays for the next message.
        if (m_replyTo == replyTarget)
            m_replyTo.reset();
        applyAnswer(indexOfId(pendingId), answer);
        scheduleCache();
        if (m_hooks.announce)
            m_hooks.announce(answer);
        Q_EMIT mentionMoment();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Request failures are handled here and not rethrown, so awaiting callers such as resendTask
    // do not see them. The row is looked up afresh because its position may have changed during
    // the wait.
    const int index = indexOfId(pendingId);
    if (index >= 0) {
        ChatDetail failed = m_details[index];
        failed.loading = false;
        failed.error = true;
        // The failed row is dated at the failure, not at the moment the send began.
        failed.createdAtTimestamp = nowSeconds();
        failed.quoted =
            replyTarget ? Boxed<ChatDetail>(*replyTarget) : Boxed<ChatDetail>(ChatDetail{});
        m_details[index] = failed;
        Q_EMIT rowChanged(index);
    }
    if (m_replyTo == replyTarget)
        m_replyTo.reset();
    scheduleCache();
    qCWarning(lcSender).noquote() << "Sending a text failed:" << GuardedZone::describe(failure);
    if (m_hooks.toast)
        m_hooks.toast(
            QStringLiteral("Lỗi gửi tin nhắn: ") + sendFailureReason(failure, m_vietnamese), true);
}

// ---- images with a message ----

void InternalChatSender::sendImages(const QStringList &paths, const QString &message)
{
    spawn([this, paths, message] { return uploadImages(paths, message, std::nullopt); },
          QStringLiteral("internal chat image send"));
}

// Without a given row, makes one for each existing path; with one, as in a resend, reuses it and
// takes only the first path. Uploads run one after another, and a failed image does not stop those
// after it.
QCoro::Task<> InternalChatSender::uploadImages(QStringList paths, QString message,
                                               std::optional<ChatDetail> given)
{
    QPointer<InternalChatSender> self(this);
    if (paths.isEmpty())
        co_return;
    const qint64 chatId = m_chatId;
    QList<std::pair<QString, ChatDetail>> pending;
    if (!given) {
        QList<ChatDetail> made;
        for (const QString &path : paths) {
            // A path that no longer exists is passed over without a row or a toast.
            if (!QFileInfo::exists(path))
                continue;
            // Set before the row is inserted, so a row built on the signal already finds its
            // progress.
            setProgress(path, 0);
            ChatDetail record = pendingAttachment(path, FileKind::image);
            pending.append({path, record});
            made.append(record);
        }
        if (!made.isEmpty()) {
            insertNewest(made);
            // Attachments carry no reply. Clearing the target here also means that the
            // accompanying text, sent below through sendText, goes out without a reply id.
            m_replyTo.reset();
            scheduleCache();
        }
    } else {
        setProgress(paths.first(), 0);
        pending.append({paths.first(), *given});
    }
    const QString text = message.trimmed();
    // The composer keeps its text when none of the images exist, since the loop below then sends
    // nothing.
    if (!pending.isEmpty() && !text.isEmpty())
        Q_EMIT composerCleared();
    bool first = true;
    for (const auto &[path, record] : pending) {
        // The text goes once, ahead of the first image, and is awaited so that its request has
        // ended before the upload begins. In edit mode sendMessage applies it as the edit instead.
        if (first && !text.isEmpty()) {
            if (!m_editMessage.isEmpty()) {
                sendMessage(text);
            } else {
                ChatDetail textRecord = pendingBase(kTextType);
                textRecord.id = nextTempId();
                textRecord.content = text;
                textRecord.quoted = ChatDetail{};
                const QList<ChatDetail> inserted{textRecord};
                insertNewest(inserted);
                Q_EMIT mentionMoment();
                const std::optional<ChatDetail> given = textRecord;
                auto sending = sendText(text, given);
                co_await std::move(sending);
                if (!self)
                    co_return;
            }
        }
        first = false;
        const QString key = path;
        bool failed = false;
        try {
            // The callback holds the QPointer and its own copy of the path, since it may be called
            // after the sender is gone.
            InternalChatSends::Progress onProgress = [self, key](double percent) {
                if (self && self->m_progress.contains(key))
                    self->setProgress(key, percent);
            };
            auto request = m_sends.image(path, int(chatId), std::move(onProgress));
            auto answer = co_await std::move(request);
            if (!self)
                co_return;
            applyAnswer(indexOfId(record.id), answer);
            scheduleCache();
            if (m_hooks.announce)
                m_hooks.announce(answer);
            Q_EMIT mentionMoment();
        } catch (...) {
            failed = true;
            qCWarning(lcSender).noquote()
                << "Sending an image failed:" << GuardedZone::describe(std::current_exception());
        }
        if (!self)
            co_return;
        if (failed) {
            markFailed(indexOfId(record.id));
            scheduleCache();
            if (m_hooks.toast)
                m_hooks.toast(QStringLiteral("Gửi ảnh thất bại"), false);
        }
        clearProgress(path);
    }
}

// ---- one file or video ----

void InternalChatSender::sendFile(const QString &path, bool isVideo)
{
    // The caller says whether it is a video; classify is not asked on this path.
    spawn([this, path, isVideo] { return uploadFile(path, isVideo, std::nullopt, true); },
          QStringLiteral("internal chat file send"));
}

QCoro::Task<> InternalChatSender::uploadFile(QString path, bool isVideo,
                                             std::optional<ChatDetail> given, bool toastOnFailure)
{
    QPointer<InternalChatSender> self(this);
    const qint64 chatId = m_chatId;
    // sendDropped and resendTask have already set the entry; it is created here only for a direct
    // send.
    if (!m_progress.contains(path))
        setProgress(path, 0);
    ChatDetail record;
    if (given) {
        record = *given;
    } else {
        record = pendingAttachment(path, isVideo ? FileKind::video : FileKind::file);
        const QList<ChatDetail> inserted{record};
        insertNewest(inserted);
        scheduleCache();
    }
    std::exception_ptr failure;
    try {
        // The file may have vanished since it was chosen. Throwing inside the try sends this case
        // through the same handling as a failed upload, so the row is marked failed.
        if (!QFileInfo::exists(path))
            throw std::runtime_error(
                (QStringLiteral("Tệp ") + nameOf(path) + QStringLiteral(" không tồn tại"))
                    .toStdString());
        InternalChatSends::Progress onProgress = [self, path](double percent) {
            if (self && self->m_progress.contains(path))
                self->setProgress(path, percent);
        };
        auto request = m_sends.file(path, int(chatId), std::move(onProgress));
        auto answer = co_await std::move(request);
        if (!self)
            co_return;
        applyAnswer(indexOfId(record.id), answer);
        scheduleCache();
        if (m_hooks.announce)
            m_hooks.announce(answer);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Handled here and not rethrown, so an awaiting caller carries on normally after a failed
    // upload.
    if (failure) {
        markFailed(indexOfId(record.id));
        scheduleCache();
        qCWarning(lcSender).noquote() << "Sending a file failed:" << GuardedZone::describe(failure);
        if (toastOnFailure && m_hooks.toast)
            m_hooks.toast(QStringLiteral("Lỗi gửi tệp: ") + errorDetail(failure), true);
    }
    clearProgress(path);
}

// ---- dropped files ----

void InternalChatSender::sendDropped(const QStringList &paths)
{
    // made and sent grow together, one entry each per accepted path, because uploadDropped pairs
    // them by index. Missing and unsupported files enter neither.
    QList<ChatDetail> made;
    QStringList sent;
    for (const QString &path : paths) {
        if (!QFileInfo::exists(path))
            continue;
        const FileKind kind = classify(path);
        if (kind == FileKind::unsupported)
            continue;
        setProgress(path, 0);
        made.append(pendingAttachment(path, kind));
        sent.append(path);
    }
    // With nothing usable among the paths, the reply target and the cache stay untouched.
    if (made.isEmpty())
        return;
    insertNewest(made);
    m_replyTo.reset();
    scheduleCache();
    spawn([this, made, sent] { return uploadDropped(made, sent); },
          QStringLiteral("internal chat dropped files"));
}

// Uploads in the order of the drop, one at a time. Images are sent here, while files and videos go
// through uploadFile with their existing row, which also does its own failure handling.
QCoro::Task<> InternalChatSender::uploadDropped(QList<ChatDetail> pending, QStringList paths)
{
    QPointer<InternalChatSender> self(this);
    for (int i = 0; i < pending.size(); ++i) {
        const ChatDetail record = pending[i];
        const QString path = paths[i];
        // Gives the same kind as in sendDropped, because classify looks only at the name.
        const FileKind kind = classify(path);
        bool failed = false;
        try {
            if (kind == FileKind::image) {
                InternalChatSends::Progress onProgress = [self, path](double percent) {
                    if (self && self->m_progress.contains(path))
                        self->setProgress(path, percent);
                };
                auto request =
                    m_sends.image(path, int(record.internalChatId), std::move(onProgress));
                auto answer = co_await std::move(request);
                if (!self)
                    co_return;
                applyAnswer(indexOfId(record.id), answer);
                scheduleCache();
                if (m_hooks.announce)
                    m_hooks.announce(answer);
                Q_EMIT mentionMoment();
            } else {
                const std::optional<ChatDetail> given = record;
                auto upload = uploadFile(path, kind == FileKind::video, given, true);
                co_await std::move(upload);
            }
        } catch (...) {
            failed = true;
            qCWarning(lcSender).noquote() << "Sending a dropped file failed:"
                                          << GuardedZone::describe(std::current_exception());
        }
        if (!self)
            co_return;
        if (failed) {
            markFailed(indexOfId(record.id));
            scheduleCache();
            if (m_hooks.toast)
                m_hooks.toast(QStringLiteral("Gửi thất bại"), false);
        }
        // uploadFile has already removed the entry for files and videos; removing an absent key
        // changes nothing.
        clearProgress(path);
    }
}

// ---- resend ----

void InternalChatSender::resend(const ChatDetail &message)
{
    spawn([this, message] { return resendTask(message); }, QStringLiteral("internal chat resend"));
}

// Puts the row back to loading, then repeats the send that fits its type with the same row and id,
// so the answer replaces the failed row instead of adding one.
QCoro::Task<> InternalChatSender::resendTask(ChatDetail message)
{
    QPointer<InternalChatSender> self(this);
    QString path = message.href;
    if (message.type == kPendingVideo && path.isEmpty())
        path = message.content;
    const bool attachment = message.type != kTextType;
    // Set before rowChanged goes out, so the redrawn row finds progress at 0.
    if (attachment && !path.isEmpty())
        setProgress(path, 0);
    const int index = indexOfId(message.id);
    if (index >= 0) {
        m_details[index].loading = true;
        m_details[index].error = false;
        m_details[index].createdAtTimestamp = nowSeconds();
        // The refreshed row is what the upload receives. If the row has left the list, the
        // caller's copy is sent and its result finds no row to update.
        message = m_details[index];
        Q_EMIT rowChanged(index);
    }
    scheduleCache();

    // Stays empty unless the local file is gone; it then holds the word for the toast, and the row
    // is failed again after the try block.
    QString missingKind;
    try {
        if (message.type == kTextType) {
            const std::optional<ChatDetail> given = message;
            auto sending = sendText(message.content, given);
            co_await std::move(sending);
        } else if (message.type == kPendingImage && !path.isEmpty()) {
            if (QFileInfo::exists(path)) {
                const QStringList one{path};
                const std::optional<ChatDetail> given = message;
                auto upload = uploadImages(one, QString(), given);
                co_await std::move(upload);
            } else
                missingKind = QStringLiteral("ảnh");
        } else if (message.type == kPendingFile && !path.isEmpty()) {
            if (QFileInfo::exists(path)) {
                const std::optional<ChatDetail> given = message;
                auto upload = uploadFile(path, false, given, true);
                co_await std::move(upload);
            } else
                missingKind = QStringLiteral("file");
        } else if (message.type == kPendingVideo && !path.isEmpty()) {
            if (QFileInfo::exists(path)) {
                const std::optional<ChatDetail> given = message;
                auto upload = uploadFile(path, true, given, true);
                co_await std::move(upload);
            } else
                missingKind = QStringLiteral("video");
        } else {
            // Nothing left to send it from: the row would stay "sending" for ever.
            throw std::runtime_error("a failed message without its local file or text");
        }
    } catch (...) {
        // The awaited sends deal with their own request failures, so what arrives here is chiefly
        // the exception thrown just above.
        if (self) {
            markFailed(indexOfId(message.id));
            scheduleCache();
            unachievable(QStringLiteral("Resending a message"), std::current_exception());
        }
    }
    if (!self)
        co_return;
    if (!missingKind.isEmpty()) {
        if (m_hooks.toast)
            m_hooks.toast(QStringLiteral("Không thể gửi lại ") + missingKind +
                              QStringLiteral(": File không tồn tại"),
                          false);
        // The row was switched to loading at the start and no upload ran to change that, so it is
        // set back to failed here.
        markFailed(indexOfId(message.id));
        scheduleCache();
    }
    // Also needed when the file was missing: the entry was set above, and no upload was started
    // that would have removed it.
    if (attachment)
        clearProgress(path);
}

} // namespace zara::chatting
