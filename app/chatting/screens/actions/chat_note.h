#pragma once

#include "chatting/screens/actions/action_page_frame.h"
#include "chatting/screens/actions/chat_action_toast.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace zara::chatting {

class SocialChatBloc;
struct AddChatNoteModel;
struct SocialChatState;

struct ChatNoteDeps
{
    // Saves a note on a conversation (the server's answer); none: nothing is saved.
    std::function<QCoro::Task<AddChatNoteModel>(qint64 conversationId, QString note)> addNote;
    std::shared_ptr<SocialChatBloc> list;
    ChatActionToast toast;
};

// The notes of a conversation: a field for a new note with "cancel" and "save", and the notes
// the conversation list holds for the conversation, one line each, one of them open in full.
class ChatNote final : public ActionPageFrame
{
    Q_OBJECT
public:
    ChatNote(qint64 conversationId, ChatNoteDeps deps, RelativeUnit sy, RelativeUnit sx,
             QWidget *parent = nullptr);

    QPlainTextEdit *noteField() const { return m_field; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *saveButton() const { return m_save; }
    QWidget *notesList() const { return m_notes; }
    std::optional<int> expandedRow() const { return m_expanded; }
    void toggleRow(int index);

    // Sends the field's text as a new note; the text stays until the note is saved.
    QCoro::Task<> addNote();

protected:
    void placed() override;

private:
    void renderNotes(const SocialChatState &state);

    qint64 m_conversationId;
    ChatNoteDeps m_deps;
    QPlainTextEdit *m_field = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_save = nullptr;
    QWidget *m_notes = nullptr;
    std::optional<int> m_expanded;
    QList<QString> m_shownNotes;
};

} // namespace zara::chatting
