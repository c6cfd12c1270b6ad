// The list screen's third pane: the information of the chosen conversation.
#include "chatting/chat_live_controller.h"
#include "chatting/chat_shell.h"
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/screens/info/internal_chat_info.h"
#include "chatting/screens/internal/chat_update2.h"
#include "chatting/screens/internal/internal_chat.h"
#include "platform/guarded_zone.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/navigation/page_transition.h"

#include <QPointer>
#include <QVBoxLayout>

namespace zara::chatting {

// The hooks given to the pane can run after this screen is gone, so they hold a QPointer to it and
// test it first. Every hook must be set before the deps are moved into the pane.
void InternalChat::buildInfoPane(QVBoxLayout *layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    InternalChatInfo::Deps deps =
        InternalChatInfo::depsOf(m_deps, m_deps.shell().signedInUserId(), m_sx, m_sy);
    QPointer<InternalChat> self(this);
    // Leaving and the edit page save the conversation themselves: the saved record is taken as
    // it is, not sent again.
    deps.onUpdated = [self](const ChatInfo &saved) {
        if (self)
            self->takeSaved(saved);
    };
    deps.onChange = [self](const ChatInfo &changed, std::optional<QString> picturePath) {
        spawn(
            [self, changed, picturePath]() -> QCoro::Task<> {
                // Tested inside the task, as the screen may go between the request and the moment
                // this body runs. The record and the picture path are captured by value, so they
                // don't depend on the pane.
                if (!self)
                    co_return;
                auto saving = self->updateInternal(changed, picturePath);
                co_await saving;
            },
            QStringLiteral("internal chat update"));
    };
    deps.onOpenProfile = [self](const ChatUserSuggested &member) {
        // A negative id opens no profile, while 0 passes.
        if (!self || member.id < 0)
            return;
        Navigator *navigator = Navigator::of(self);
        QWidget *page = self->m_deps.shell().staffProfilePage(self, member.id, member.name,
                                                              member.username, member.avatar);
        if (!navigator || !page)
            return;
        auto pushing = navigator->push(new PageTransition(page, PageTransitionType::slideToLeft));
        // The result of the pushed page is dropped. The screen is the context, so the callback is
        // not called once it has been destroyed.
        QCoro::connect(std::move(pushing), self.data(), [](const QVariant &) {});
    };
    deps.onAddPeople = [self](const ChatInfo &chat) {
        if (!self)
            return;
        ChatUpdate2::push(
            self, self->m_deps, chat,
            [self](const ChatInfo &saved) {
                if (self)
                    self->takeSaved(saved);
            },
            self->m_sy, self->m_sx);
    };
    // The pane is a child of m_infoPane, which deletes it.
    m_info = new InternalChatInfo(std::move(deps), m_chat, m_infoPane);
    layout->addWidget(m_info);
}

void InternalChat::takeSaved(const ChatInfo &saved)
{
    // The list takes the record even when another conversation is open by now.
    if (m_deps.chats)
        m_deps.chats->add(UpdateChatInfoEvent{saved});
    // A save can end after the user has moved on: with conversation 9 open, a late record for 7
    // updates the list above and stops here, so it can't replace what the pane shows.
    if (saved.id != m_chat.id)
        return;
    m_chat = saved;
    m_info->applyUpdate(saved);
    m_deps.shell().sendChatUpdated(saved);
}

} // namespace zara::chatting
