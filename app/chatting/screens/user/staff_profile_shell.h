#pragma once

#include "data/models/chat_info.h"
#include "data/models/process_unit.h"

#include <QMetaObject>
#include <QString>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace zara::chatting {

// What the staff profile asks of the shell: who is signed in and what they may do, the
// outgoing-call procedure, the new-ticket and new-task forms, and the conversation view that
// replaces the loader once a one-to-one chat is ready.
class StaffProfileShell
{
public:
    virtual ~StaffProfileShell() = default;

    virtual int signedInUserId() const = 0;
    // Whether the signed-in user may use the internal chat.
    virtual bool canChatInternally() const = 0;
    // Calls onChange whenever the signed-in user or their rights change, while context lives.
    virtual QMetaObject::Connection listenSignIn(QObject *context,
                                                 std::function<void()> onChange) = 0;
    // The full outgoing-call procedure for number; name is the party dialled.
    virtual void placeCall(QWidget *context, const QString &number, const QString &name) = 0;
    virtual void openTicketCreating(QWidget *context, int userId,
                                    const std::optional<ProcessUnit> &processUnit) = 0;
    virtual void openTaskCreating(QWidget *context, int userId) = 0;
    // The conversation view of chat without a back button of its own; null when none is known.
    virtual QWidget *conversationView(QWidget *context, const ChatInfo &chat) = 0;
};

} // namespace zara::chatting
