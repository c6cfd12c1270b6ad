#pragma once

#include "chatting/chat_persisted_bloc.h"
#include "chatting/pin_chat/pin_chat_event.h"
#include "chatting/pin_chat/pin_chat_state.h"

#include <memory>

namespace zara::chatting {

class InternalChatRepository;

// The pinned messages of the internal chat on screen: loads a chat's pins, pins and unpins a
// message and then loads the pins again. The last loaded list is persisted under the type
// name. pinChatId() is the chat whose pins were last asked for or restored (the pin list's own
// variable, apart from the chat a tab opens at start).
class PinChatBloc final : public ChatPersistedBloc<PinChatEvent, PinChatState>
{
public:
    explicit PinChatBloc(std::shared_ptr<InternalChatRepository> repository,
                         QObject *parent = nullptr);
    ~PinChatBloc() override;

    QString typeName() const override { return QStringLiteral("PinChatBloc"); }
    int pinChatId() const { return m_pinChatId; }

protected:
    std::optional<nlohmann::json> toJson(const PinChatState &state) const override;
    std::optional<PinChatState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> onGet(GetPinListEvent event);
    template <typename Answer, typename Request>
    QCoro::Task<> changeThenReload(int chatId, Request request);

    std::shared_ptr<InternalChatRepository> m_repository;
    int m_pinChatId = -1;
};

} // namespace zara::chatting
