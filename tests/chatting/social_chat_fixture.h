#pragma once

#include "chatting/social_chat/social_chat_repository_imp.h"
#include "internal_chat_fixture.h"

#include <map>

namespace zara::test {

// A fake backend, the real social chat repository over HTTPS to it, and a fresh state storage.
// Conversation pages are answered by their exact query; other queries get an empty page.
class SocialChatFixture : public InternalChatFixture
{
protected:
    SocialChatFixture()
    {
        social = std::make_shared<chatting::SocialChatRepositoryImp>(
            http, [this] { return std::optional<QString>(backend.address()); });
        backend.on("GET", "/apiv2/v2/conversation", [this](const CapturedRequest &request) {
            auto it = conversationPages.find(request.rawQuery);
            if (it != conversationPages.end())
                return it->second;
            return FakeResponse::json(conversationPage(nlohmann::json::array(), 0, 0));
        });
    }

    static nlohmann::json conversation(qint64 id, const char *name = "Khách", qint64 unread = 0,
                                       const char *last = "")
    {
        return {{"conversation_id", id},
                {"display_name", name},
                {"unread_count", unread},
                {"last_message", last}};
    }

    static nlohmann::json conversationPage(nlohmann::json list, int total, int totalPage)
    {
        return {{"meta", {{"total", total}, {"totalPage", totalPage}}}, {"data", std::move(list)}};
    }

    // The requests that reached path, with their queries.
    QList<QByteArray> queriesTo(const QString &path) const
    {
        QList<QByteArray> queries;
        for (const auto &request : backend.requests()) {
            if (request.path == path)
                queries.append(request.rawQuery);
        }
        return queries;
    }

    std::shared_ptr<chatting::SocialChatRepositoryImp> social;
    std::map<QByteArray, FakeResponse> conversationPages;
};

} // namespace zara::test
