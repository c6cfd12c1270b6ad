#pragma once

#include "chatting/screens/internal/internal_chat_deps.h"
#include "data/models/chat_info.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

namespace zara {
class SearchSelector2;
}

namespace zara::chatting {

// The page that changes the members of a group conversation: "Hủy" / "Cancel" leaves without
// saving, "Xong" / "Done" sends the name and the chosen members (any non-empty choice, even an
// unchanged one) and hands the saved conversation to `updated`. The candidates are the staff list
// of the internal chat state; without one the page offers no choice.
class ChatUpdate2 final : public QWidget
{
    Q_OBJECT
public:
    ChatUpdate2(InternalChatDeps deps, ChatInfo conversation,
                std::function<void(const ChatInfo &)> updated, RelativeUnit sy, RelativeUnit sx,
                QWidget *parent = nullptr);

    // Pushes the page on the navigator that holds context (nothing without one); the saved
    // conversation goes to updated.
    static void push(QWidget *context, InternalChatDeps deps, ChatInfo conversation,
                     std::function<void(const ChatInfo &)> updated, RelativeUnit sy,
                     RelativeUnit sx);

    // The member selector, once the candidates are loaded.
    SearchSelector2 *selector() const { return m_selector; }
    QWidget *doneButton() const { return m_done; }
    QWidget *cancelButton() const { return m_cancel; }
    const QList<ChatUserSuggested> &selected() const { return m_selected; }

    // "Xong" / "Done".
    void startUpdating();

private:
    void loadCandidates();
    QCoro::Task<> update();

    InternalChatDeps m_deps;
    ChatInfo m_conversation;
    std::function<void(const ChatInfo &)> m_updated;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    QString m_name;
    QList<ChatUserSuggested> m_candidates;
    QList<ChatUserSuggested> m_selected;
    QWidget *m_panel = nullptr;
    SearchSelector2 *m_selector = nullptr;
    QWidget *m_done = nullptr;
    QWidget *m_cancel = nullptr;
};

} // namespace zara::chatting
