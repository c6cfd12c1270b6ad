#pragma once

#include "chatting/screens/internal/internal_chat_deps.h"
#include "data/models/chat_info.h"
#include "ui/sizing/relative_unit.h"
#include "ui/text_fields/custom_text_field.h"

#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace zara {
class FileDialogPort;
class MyNetworkAvatar;
} // namespace zara

namespace zara::chatting {

// The details of one internal conversation: its picture, name and member count, a member
// search that ignores diacritics, the entry to add people, and the members. The signed-in
// user's own row carries a bin: after a confirmation the conversation is saved without them and
// the owner hears of the saved conversation.
class InternalChatInfo final : public QWidget
{
public:
    struct Deps
    {
        // Saves the conversation with these members (the saved conversation); none: nothing is
        // saved.
        std::function<QCoro::Task<ChatInfo>(QList<int> memberIds, int chatId, QString name)>
            saveMembers;
        int signedInUserId = -1;
        RelativeUnit sx = [](double v) { return v; };
        RelativeUnit sy = [](double v) { return v; };
        std::function<void(const ChatInfo &)> onUpdated;
        std::function<void(const ChatUserSuggested &)> onOpenProfile;
        std::function<void(const ChatInfo &)> onAddPeople;
        // A new name was submitted or a new picture chosen: a copy of the conversation with the
        // name (trimmed), and the chosen picture's path. Without it the picture has no pencil.
        std::function<void(const ChatInfo &, std::optional<QString> picturePath)> onChange;
        // The picture chooser (the application's unless given).
        std::shared_ptr<FileDialogPort> dialogs;
        // A toast; the default shows the kit's toast.
        std::function<void(const QString &text, bool success)> toast;
    };

    InternalChatInfo(Deps deps, ChatInfo chat, QWidget *parent = nullptr);

    // What the pane needs of the internal chat, with its scales and the signed-in user; the
    // callbacks are left to the pane's host.
    static Deps depsOf(const InternalChatDeps &chatDeps, int signedInUserId, RelativeUnit sx,
                       RelativeUnit sy);

    // Another conversation chosen: the search starts over; the same one keeps the members shown.
    void setChat(const ChatInfo &chat);
    const ChatInfo &chat() const { return m_chat; }
    // The conversation was updated elsewhere: its record and all its members show, the search
    // starts over. Updates of other conversations are ignored.
    void applyUpdate(const ChatInfo &chat);

    CustomTextField *nameField() const { return m_name; }

    QLineEdit *searchField() const { return m_search; }
    QString countText() const;
    QList<ChatUserSuggested> shownMembers() const { return m_members; }
    QString emptyText() const;
    // The bin of the signed-in user's row; null when they are no member.
    QWidget *leaveButton() const { return m_leave; }

    // Asks, then saves the conversation without the signed-in user.
    void leave();
    QCoro::Task<bool> saveWithout(int userId);

private:
    void search(const QString &text);
    void renderMembers();
    void refreshAvatar();
    QWidget *memberRow(const ChatUserSuggested &member);
    void toast(const QString &text, bool success) const;

    Deps m_deps;
    ChatInfo m_chat;
    QList<ChatUserSuggested> m_members;
    QPointer<QWidget> m_avatarSlot;
    QPointer<MyNetworkAvatar> m_avatar;
    QPointer<CustomTextField> m_name;
    QPointer<QLabel> m_count;
    QPointer<QLineEdit> m_search;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_list;
    QPointer<QLabel> m_empty;
    QPointer<QWidget> m_leave;
};

} // namespace zara::chatting
