/*
 * Drives one open social conversation: it pages through messages, shows outgoing ones before the
 * server has stored them, and tracks uploads, the Zalo quota and the reply target. Messages are
 * kept newest first, so sends prepend and older pages append. A send puts in a temporary message
 * with id -1, awaits the call, then swaps that row for the stored or the failed one. Two guards
 * protect the work after each await: a QPointer tells whether the model still exists, and a
 * generation counter tells whether a page still belongs to the present list. open() starts the
 * loading, shown() sets the user that live messages need, and close() reports to the chat list.
 */
#include "chatting/social_chat_detail/social_chat_detail_model.h"

#include "chatting/local_files/chat_local_files.h"
#include "chatting/phone/chat_phone_mask.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat/social_chat_calls.h"
#include "platform/guarded_zone.h"

#include <QDebug>
#include <QFileInfo>
#include <QSet>
#include <stdexcept>

namespace zara::chatting {

// Repeated values are dropped, so two reports of 25.0 in a row emit valueChanged once.
void UploadProgress::setValue(double percent)
{
    if (percent == m_value)
        return;
    m_value = percent;
    Q_EMIT valueChanged(percent);
}

// Judges by the last suffix alone, in lower case: "Photo.JPG" is an image and "a.tar.zip" a
// document. The content is not examined. No value means the kind is unsupported, and
// checkFilesType then skips the file.
std::optional<SocialChatDetailModel::AttachmentKind>
SocialChatDetailModel::attachmentKind(const QString &path)
{
    static const QSet<QString> images{"jpg", "jpeg", "png", "gif", "bmp", "webp", "heic"};
    static const QSet<QString> videos{"mp4", "mov", "wmv", "avi", "mkv", "flv", "mpg", "mpeg"};
    static const QSet<QString> documents{"ipa",  "apk", "aab", "pdf", "doc",  "docx", "dot",
                                         "dotx", "rar", "zip", "xls", "xlsx", "csv",  "txt"};
    const QString extension = QFileInfo(path).suffix().toLower();
    if (images.contains(extension))
        return AttachmentKind::image;
    if (videos.contains(extension))
        return AttachmentKind::video;
    if (documents.contains(extension))
        return AttachmentKind::document;
    return std::nullopt;
}

QString SocialChatDetailModel::maskString(const QString &text, qint64 prefix, qint64 suffix)
{
    return ChatPhoneMask::maskString(text, prefix, suffix);
}

// Temporary messages have id -1, and a failed one keeps that id after loading is cleared, so both
// count as local.
bool SocialChatDetailModel::isLocalMessage(const ConversationDetail &message)
{
    return message.id < 0 || message.loading;
}

SocialChatDetailModel::SocialChatDetailModel(ConversationInfo conversation,
                                             std::shared_ptr<SocialChatCalls> calls,
                                             std::shared_ptr<SocialChatBloc> list,
                                             SocialChatDetailShell *shell, QObject *parent)
    : QObject(parent)
    , m_conversation(std::move(conversation))
    , m_calls(std::move(calls))
    , m_list(std::move(list))
    , m_shell(shell)
{
}

SocialChatDetailModel::~SocialChatDetailModel() = default;

// Starts the quota request, the phones and the first page, then subscribes to live messages.
// Without a shell the conversation still loads but does not follow live messages.
void SocialChatDetailModel::open()
{
    spawn([self = QPointer(this), id = m_conversation.id]() -> QCoro::Task<> {
        if (self)
            co_await self->getZaloQuote(id);
    });
    showPhones();
    getList(true);
    if (m_shell) {
        m_shell->listenSocialChatMessages(
            this, [this](const SocialChatModel &message) { onLiveMessage(message); });
    }
}

void SocialChatDetailModel::shown()
{
    if (!m_shell)
        return;
    // onLiveMessage ignores everything until this id is set. With no user signed in, the earlier
    // id stays.
    if (auto user = m_shell->currentUser())
        m_userId = user->id;
    m_shell->conversationShown(m_conversation.id);
}

// Builds the displayed numbers anew, masked or plain according to the user's setting, and selects
// the first of them. It reads m_conversation, so that has to be set beforehand.
void SocialChatDetailModel::showPhones()
{
    m_data.shownPhones.clear();
    const auto user = m_shell ? m_shell->currentUser() : std::nullopt;
    for (const QString &phone : m_conversation.phones) {
        if (user && user->hidePhoneNumber.enable)
            m_data.shownPhones.append(
                maskString(phone, user->hidePhoneNumber.prefix, user->hidePhoneNumber.suffix));
        else
            m_data.shownPhones.append(phone);
    }
    m_data.selectedPhone = m_data.shownPhones.isEmpty() ? QString() : m_data.shownPhones.first();
}

void SocialChatDetailModel::getList(bool force)
{
    spawn([self = QPointer(this), id = m_conversation.id, force]() -> QCoro::Task<> {
        if (self)
            co_await self->loadPage(id, force);
    });
}

// Loads the next page and appends it. Without `force` the call does nothing while a page is under
// way or after the last one; `force` is for a list that has just been reset.
QCoro::Task<> SocialChatDetailModel::loadPage(qint64 conversationId, bool force)
{
    if (!force && (m_data.loading || m_data.end))
        co_return;
    QPointer<SocialChatDetailModel> self(this);
    m_data.error = false;
    m_data.empty = false;
    m_data.loading = true;
    // The page is counted up before the request and taken back if nothing arrives. After page 2, a
    // failed request for page 3 returns the counter to 2, so the next call asks for page 3 again.
    const qint64 page = ++m_data.page;
    // Remembered so that the answer can be matched against the list it was asked for.
    const quint64 generation = m_generation;
    Q_EMIT changed();
    // Stays empty when the call throws; the code after the try block treats that as the error
    // case.
    std::optional<MetaListResponse<ConversationDetail>> answer;
    try {
        if (!m_calls)
            throw std::runtime_error("no social chat calls");
        auto request = m_calls->getConversationDetail(conversationId, page);
        auto received = co_await request;
        answer = std::move(received);
    } catch (const std::exception &error) {
        qDebug().noquote() << "social conversation page" << page << "failed:" << error.what();
    }
    // Pages asked before a live reload or a switch belong to a list that is gone.
    if (!self || m_generation != generation)
        co_return;
    // Cleared only after the generation check, because after a reset this flag belongs to the
    // newer request.
    m_data.loading = false;
    if (!answer) {
        m_data.error = true;
        m_data.page -= 1;
    } else if (!answer->data || answer->data->isEmpty()) {
        m_data.empty = true;
        m_data.page -= 1;
    } else {
        QSet<qint64> known;
        for (const auto &message : m_data.messages)
            known.insert(message.id);
        for (const auto &message : *answer->data) {
            // New messages push older ones onto later pages, so the last row of page 1 may come
            // back as the first of page 2 and is skipped. Negative ids are exempt, since temporary
            // messages share -1.
            if (message.id >= 0 && known.contains(message.id))
                continue;
            known.insert(message.id);
            m_data.messages.append(message);
        }
        // Page 3 of 3 ends the list. Without meta the end is unknown, and further pages may still
        // be asked for.
        m_data.end = answer->meta && page == answer->meta->totalPage;
    }
    Q_EMIT changed();
}

// Reacts only while the model is open, for this conversation and for the user noted by shown().
// The message itself is not inserted; it only triggers a reload.
void SocialChatDetailModel::onLiveMessage(const SocialChatModel &message)
{
    if (m_closed || message.data.data.conversationId != m_conversation.id || !m_userId ||
        message.userId != *m_userId)
        return;
    // The conversation is read again from its first page; a page still under way is dropped.
    ++m_generation;
    m_data.messages.clear();
    m_data.page = 0;
    m_data.end = false;
    // Must be forced, because a dropped request may have left `loading` set.
    getList(true);
}

// Reuses the model for another conversation. m_conversation is replaced first, because the page
// request, the phones and shown() all read it, and the generation moves on so that pages of the
// old conversation are discarded.
void SocialChatDetailModel::reloadWithNewChat(const ConversationInfo &conversation)
{
    m_conversation = conversation;
    ++m_generation;
    m_data.quota = ZaloQuoteModel{};
    m_data.replyTarget.reset();
    m_data.utilities = false;
    m_data.messages.clear();
    m_data.page = 0;
    m_data.end = false;
    m_data.loading = false;
    m_data.empty = false;
    m_data.error = false;
    spawn([self = QPointer(this), id = conversation.id]() -> QCoro::Task<> {
        if (self)
            co_await self->getZaloQuote(id);
    });
    getList(true);
    showPhones();
    Q_EMIT changed();
    shown();
}

// Works once; later calls return at the check. After it, live messages no longer cause a reload.
void SocialChatDetailModel::close()
{
    if (m_closed)
        return;
    m_closed = true;
    // If the first page failed, the counter is back at 0 and `empty` is false, so the chat list is
    // not handed an empty set of messages in place of what it has.
    if (m_list && (m_data.page > 0 || m_data.empty)) {
        if (!m_data.messages.isEmpty() && !m_data.messages.first().isMsgIn)
            m_list->add(ReadSocialChatEvent{m_conversation});
        m_list->add(UpdateSocialChatDetail{m_conversation.id, m_data.messages});
        // Asked for last, after the events about this conversation have been added.
        m_list->add(GetGroupsSocialChatEvent{});
    }
    if (m_shell)
        m_shell->conversationLeft();
}

void SocialChatDetailModel::setSelectedPhone(const QString &phone)
{
    if (phone == m_data.selectedPhone)
        return;
    m_data.selectedPhone = phone;
    Q_EMIT changed();
}

void SocialChatDetailModel::setUtilities(bool open)
{
    if (open == m_data.utilities)
        return;
    m_data.utilities = open;
    Q_EMIT changed();
}

void SocialChatDetailModel::reply(const ConversationDetail &message)
{
    // Emitted before the target changes, so a directly connected slot still sees the previous one.
    Q_EMIT replyRequested();
    m_data.replyTarget = message;
    Q_EMIT changed();
}

void SocialChatDetailModel::cancelReply()
{
    if (!m_data.replyTarget)
        return;
    m_data.replyTarget.reset();
    Q_EMIT changed();
}

// Gives a copy of the messages the chat list holds for this conversation. The cache is keyed by
// the id as decimal text, so conversation 42 is found under "42". No value means no entry, which
// differs from an entry with an empty list.
std::optional<QList<ConversationDetail>> SocialChatDetailModel::cachedMessages() const
{
    if (!m_list)
        return std::nullopt;
    const auto &cache = m_list->state().data.chatDetailCache;
    auto it = cache.find(QString::number(m_conversation.id));
    if (it == cache.end())
        return std::nullopt;
    return *it;
}

// Position of the quoted message, or -1. The cached messages are searched only while the model has
// none of its own, so the index refers to whichever list is in use.
int SocialChatDetailModel::quotedIndex(const ConversationDetail &quoted) const
{
    auto indexIn = [&](const QList<ConversationDetail> &messages) {
        for (int i = 0; i < messages.size(); ++i) {
            if (messages[i].id == quoted.id)
                return i;
        }
        return -1;
    };
    if (!m_data.messages.isEmpty())
        return indexIn(m_data.messages);
    const auto cached = cachedMessages();
    return cached ? indexIn(*cached) : -1;
}

UploadProgress *SocialChatDetailModel::progressFor(const ConversationDetail &message) const
{
    // Uploads are registered under their local path, which a temporary attachment carries as href.
    // Null is returned when no upload is registered under that key.
    return m_progress.value(message.href.isEmpty() ? message.content : message.href, nullptr);
}

// Updates the quota only from a successful answer for the conversation still open. A failure is
// logged and leaves the present quota in place.
QCoro::Task<> SocialChatDetailModel::getZaloQuote(qint64 conversationId)
{
    QPointer<SocialChatDetailModel> self(this);
    try {
        if (!m_calls)
            co_return;
        auto request = m_calls->getZaloQuote(conversationId);
        auto quota = co_await request;
        // A quota that answers after a switch is the previous conversation's.
        if (!self || !quota.success || conversationId != m_conversation.id)
            co_return;
        m_data.quota = std::move(quota);
        Q_EMIT changed();
    } catch (const std::exception &error) {
        qDebug().noquote() << "Zalo quota failed:" << error.what();
    }
}

// Builds the message shown while a send is under way. The type is 1 for text, -2 for an image, -3
// for a document and -4 for a video; for text the caller fills in the content.
ConversationDetail SocialChatDetailModel::temporary(qint64 type, const QString &path) const
{
    if (type != 1)
        ChatLocalFiles::remember(path);
    ConversationDetail message;
    message.loading = true;
    message.id = -1;
    message.conversationId = m_conversation.id;
    if (const auto user = m_shell ? m_shell->currentUser() : std::nullopt) {
        message.senderId = QString::number(user->id);
        message.senderName = user->fullName;
    }
    message.type = type;
    message.createdAtTimestamp = QDateTime::currentSecsSinceEpoch();
    message.user = ChatDetailUser{};
    if (type != 1) {
        const QString name = QFileInfo(path).fileName();
        message.href = path;
        // A video gets no thumb, since its path does not point to a picture; resendMessage then
        // falls back to href.
        message.thumb = type == -4 ? QString() : path;
        message.content = name;
        message.fileName = name;
    }
    return message;
}

// Finds the row by comparing whole messages, as temporary ones share the id -1. `before` must
// therefore still equal what was inserted. If a reload has removed the row, nothing changes and no
// signal is sent.
void SocialChatDetailModel::replaceMessage(const ConversationDetail &before,
                                           const ConversationDetail &after)
{
    const auto index = m_data.messages.indexOf(before);
    if (index < 0)
        return;
    m_data.messages[index] = after;
    Q_EMIT changed();
}

void SocialChatDetailModel::markFailed(const ConversationDetail &temp)
{
    ConversationDetail failed = temp;
    // The changes are made on a copy, because replaceMessage needs the untouched temporary message
    // to find its row.
    failed.loading = false;
    failed.error = true;
    // A failed text takes the time of the failure; attachments keep the time at which they were
    // added.
    if (failed.type == 1)
        failed.createdAtTimestamp = QDateTime::currentSecsSinceEpoch();
    replaceMessage(temp, failed);
}

// Shows the text at once, then sends it. On success the stored message takes the place of the
// temporary one; on failure that row is marked as failed, and no exception leaves for the caller.
QCoro::Task<> SocialChatDetailModel::sendMessage(QString text)
{
    QPointer<SocialChatDetailModel> self(this);
    ConversationDetail temp = temporary(1, {});
    temp.content = text;
    if (m_data.replyTarget)
        temp.quoted = *m_data.replyTarget;
    // Taken before the first suspension, since the user may change or cancel the reply while the
    // request runs.
    const std::optional<qint64> replyId =
        m_data.replyTarget ? std::optional<qint64>(m_data.replyTarget->id) : std::nullopt;
    m_data.messages.prepend(temp);
    Q_EMIT changed();
    const qint64 conversationId = m_conversation.id;
    spawn([self, conversationId]() -> QCoro::Task<> {
        if (self)
            co_await self->getZaloQuote(conversationId);
    });
    // Local copies of the shared pointers keep both objects alive if the model is destroyed during
    // the await.
    auto calls = m_calls;
    auto list = m_list;
    try {
        if (!calls)
            throw std::runtime_error("no social chat calls");
        auto request = calls->sendSocialMessage(conversationId, text, replyId);
        auto stored = co_await request;
        // From here on members are used, so a destroyed model has to stop first.
        if (!self)
            co_return;
        if (list)
            list->add(RefreshSocialChatWithChatDetailEvent{stored});
        m_data.replyTarget.reset();
        replaceMessage(temp, stored);
        Q_EMIT changed();
    } catch (const std::exception &error) {
        qDebug().noquote() << "social message not sent:" << error.what();
        if (self)
            markFailed(temp);
    }
}

// Any earlier progress for the same path is removed first, so each path has at most one. The new
// object is a child of the model and is destroyed with it.
UploadProgress *SocialChatDetailModel::addProgress(const QString &path)
{
    removeProgress(path);
    auto *progress = new UploadProgress(this);
    m_progress.insert(path, progress);
    return progress;
}

void SocialChatDetailModel::removeProgress(const QString &path)
{
    // take() also removes the entry, so progressFor no longer finds it. Deletion waits for the
    // event loop, which lets code that is using the object finish.
    if (auto *old = m_progress.take(path))
        old->deleteLater();
}

// Sends a set of chosen files. All usable ones get a row and a progress object first, and then
// they are uploaded one after another; missing or unsupported files are logged and left out.
QCoro::Task<> SocialChatDetailModel::checkFilesType(QList<QString> files, QString composerText)
{
    QPointer<SocialChatDetailModel> self(this);
    struct Work
    {
        QString path;
        ConversationDetail temp;
        AttachmentKind kind;
    };
    QList<Work> batch;
    QList<ConversationDetail> temps;
    // Goes through the files backwards to suit a list that is newest first: a, b, c become the
    // rows c, b, a. The uploads run in that same order.
    for (auto it = files.crbegin(); it != files.crend(); ++it) {
        const QString &path = *it;
        if (!QFileInfo::exists(path)) {
            qDebug().noquote() << "not sent, no such file:" << path;
            continue;
        }
        const auto kind = attachmentKind(path);
        if (!kind) {
            qDebug().noquote() << "not sent, unsupported kind:" << path;
            continue;
        }
        addProgress(path);
        // These codes are the ones resendMessage later switches on, so the two must agree.
        const qint64 type = *kind == AttachmentKind::image   ? -2
                            : *kind == AttachmentKind::video ? -4
                                                             : -3;
        ConversationDetail temp = temporary(type, path);
        temps.append(temp);
        batch.append({path, temp, *kind});
    }
    if (batch.isEmpty())
        co_return;
    // The rows go in as one block, with a single signal for the whole batch.
    m_data.messages = temps + m_data.messages;
    m_data.replyTarget.reset();
    Q_EMIT changed();
    // The composer's text goes out once, before the first image.
    bool textSent = composerText.trimmed().isEmpty();
    for (const Work &work : batch) {
        if (!self)
            co_return;
        // Checked again because earlier uploads may have taken long enough for the file to
        // disappear.
        if (!QFileInfo::exists(work.path)) {
            qDebug().noquote() << "not sent, the file went away:" << work.path;
            removeProgress(work.path);
            markFailed(work.temp);
            continue;
        }
        if (work.kind == AttachmentKind::image) {
            if (!textSent) {
                // Set before the await, so the text is not tried again with the next image even if
                // sending it fails.
                textSent = true;
                co_await sendMessage(composerText);
                if (!self)
                    co_return;
            }
            co_await sendImage(work.path, work.temp);
        } else {
            co_await sendFile(work.path, work.kind == AttachmentKind::video, work.temp);
        }
    }
}

// Uploads one image whose temporary row is already in the list. Both outcomes end with the row
// replaced and the progress object removed.
QCoro::Task<> SocialChatDetailModel::sendImage(QString path, ConversationDetail temp)
{
    QPointer<SocialChatDetailModel> self(this);
    const qint64 conversationId = m_conversation.id;
    spawn([self, conversationId]() -> QCoro::Task<> {
        if (self)
            co_await self->getZaloQuote(conversationId);
    });
    if (!QFileInfo::exists(path)) {
        qDebug().noquote() << "not sent, the file went away:" << path;
        removeProgress(path);
        markFailed(temp);
        co_return;
    }
    auto calls = m_calls;
    auto list = m_list;
    // The upload may report after the progress object is gone; the QPointer then turns null and
    // the report is ignored.
    QPointer<UploadProgress> progress = m_progress.value(path);
    try {
        if (!calls)
            throw std::runtime_error("no social chat calls");
        auto request =
            calls->sendSocialImageMessage(conversationId, path, [progress](double percent) {
                if (progress)
                    progress->setValue(percent);
            });
        auto stored = co_await request;
        if (!self)
            co_return;
        if (list)
            list->add(RefreshSocialChatWithChatDetailEvent{stored});
        replaceMessage(temp, stored);
    } catch (const std::exception &error) {
        qDebug().noquote() << "image not sent:" << error.what();
        if (self)
            markFailed(temp);
    }
    if (self)
        removeProgress(path);
}

// Uploads a document or a video. With `temp` the row already exists, as in checkFilesType; without
// it the method adds a row of its own, as when a failed file is sent again.
QCoro::Task<> SocialChatDetailModel::sendFile(QString path, bool isVideo,
                                              std::optional<ConversationDetail> temp)
{
    QPointer<SocialChatDetailModel> self(this);
    if (!QFileInfo::exists(path)) {
        qDebug().noquote() << "not sent, the file went away:" << path;
        if (temp) {
            removeProgress(path);
            markFailed(*temp);
        }
        // With no temporary message there is no row to mark, so only the log tells of the missing
        // file.
        co_return;
    }
    if (!temp) {
        temp = temporary(isVideo ? -4 : -3, path);
        // A file sent again keeps its path as thumb, so that it can be sent once more.
        temp->thumb = path;
        m_data.replyTarget.reset();
        m_data.messages.prepend(*temp);
        Q_EMIT changed();
    }
    const qint64 conversationId = m_conversation.id;
    auto calls = m_calls;
    auto list = m_list;
    // value() gives null when no progress is registered for the path, and the callback then does
    // nothing.
    QPointer<UploadProgress> progress = m_progress.value(path);
    try {
        if (!calls)
            throw std::runtime_error("no social chat calls");
        auto request =
            calls->sendSocialFileMessage(conversationId, path, [progress](double percent) {
                if (progress)
                    progress->setValue(percent);
            });
        auto stored = co_await request;
        if (!self)
            co_return;
        if (list)
            list->add(RefreshSocialChatWithChatDetailEvent{stored});
        replaceMessage(*temp, stored);
    } catch (const std::exception &error) {
        qDebug().noquote() << "file not sent:" << error.what();
        if (self)
            markFailed(*temp);
    }
    // Runs after success and failure alike, so no finished upload stays in the map.
    if (self)
        removeProgress(path);
}

// Sends a message again by its type: files and videos through sendFile, images through sendImage,
// and everything else as text.
void SocialChatDetailModel::resendMessage(const ConversationDetail &message)
{
    // The old row is taken out before the new attempt adds its own, so the message does not appear
    // twice.
    if (message.sendStatus.isEmpty()) {
        m_data.messages.removeOne(message);
        Q_EMIT changed();
    }
    QPointer<SocialChatDetailModel> self(this);
    switch (message.type) {
    case -3:
    case -4: {
        // A document has its path in both fields, while a video from its first attempt has only
        // href.
        const QString path = message.thumb.isEmpty() ? message.href : message.thumb;
        if (path.isEmpty())
            return;
        const bool isVideo = message.type == -4;
        spawn([self, path, isVideo]() -> QCoro::Task<> {
            if (self)
                co_await self->sendFile(path, isVideo, std::nullopt);
        });
        return;
    }
    case -2: {
        // An image that failed is uploaded again from its local file.
        if (message.href.isEmpty())
            return;
        // sendImage expects a row and a progress object to exist, so both are made here before it
        // starts.
        ConversationDetail temp = temporary(-2, message.href);
        m_data.messages.prepend(temp);
        addProgress(message.href);
        Q_EMIT changed();
        spawn([self, path = message.href, temp]() -> QCoro::Task<> {
            if (self)
                co_await self->sendImage(path, temp);
        });
        return;
    }
    // Only the content is passed on; a quote goes along only if a reply target is set at that
    // moment.
    default:
        spawn([self, text = message.content]() -> QCoro::Task<> {
            if (self)
                co_await self->sendMessage(text);
        });
    }
}

} // namespace zara::chatting
