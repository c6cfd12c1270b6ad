#pragma once

#include "core/chat_cache/save_chat_detail_event.h"
#include "core/chat_cache/save_chat_detail_state.h"
#include "platform/hydrated_bloc.h"

namespace zara {

// The chat detail cache: for each internal conversation, the last message list that a chat
// screen handed over, kept across restarts under "SaveChatDetailBloc" in the persisted state
// storage. Entries keep the position at which their conversation was first added; nothing in
// the program reads the messages back. A stored copy that does not read starts an empty cache
// (and prints "❌ fromJson error: " with the reason).
class SaveChatDetailBloc final : public HydratedBloc<SaveChatEvent, SaveChatState>
{
public:
    explicit SaveChatDetailBloc(std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("SaveChatDetailBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const SaveChatState &state) const override;
    std::optional<SaveChatState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> onAddSaveChat(AddSaveChat event);
    QCoro::Task<> onClearAllSaveChat(ClearAllChatCache event);
};

} // namespace zara
