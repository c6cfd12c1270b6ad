#pragma once

#include "chatting/internal_chat/internal_chat_state.h"
#include "chatting/screens/internal/internal_chat_deps.h"

#include <QWidget>
#include <optional>

class QLineEdit;
class QVBoxLayout;
class QToolButton;

namespace zara {
class BoxButton;
class NormalTextField;
} // namespace zara

namespace zara::chatting {

// The sheet that creates a group conversation: its name, its members (the staff list of the
// internal chat state) and an optional picture. "Create" sends the creation once; while it runs
// the button shows its loading look and takes no taps. The new conversation replaces the sheet.
class ChatCreating final : public QWidget
{
    Q_OBJECT
public:
    ChatCreating(InternalChatDeps deps, RelativeUnit sy, RelativeUnit sx,
                 QWidget *parent = nullptr);

    // Shows the sheet over context.
    static void show(QWidget *context, const InternalChatDeps &deps, RelativeUnit sy,
                     RelativeUnit sx);

    // The name field's input.
    QLineEdit *nameField() const;
    // The member field: a searchable choice of several staff members.
    NormalTextField *memberField() const { return m_members; }
    BoxButton *createButton() const { return m_create; }
    bool submitted() const { return m_submitted; }
    QList<int> memberIds() const { return m_memberIds; }
    void setAvatar(const QString &path);

    void startCreating();

private:
    void onState(const InternalChatState &state);
    void refreshCandidates(const InternalChatState &state);
    void refreshErrorLooks();

    InternalChatDeps m_deps;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    NormalTextField *m_nameBox = nullptr;
    QString m_nameText;
    QVBoxLayout *m_memberSlot = nullptr;
    NormalTextField *m_members = nullptr;
    QList<int> m_memberIds;
    QToolButton *m_avatar = nullptr;
    BoxButton *m_create = nullptr;
    std::optional<QString> m_avatarPath;
    QList<ChatUserSuggested> m_candidates;
    bool m_submitted = false;
    bool m_creating = false;
};

} // namespace zara::chatting
