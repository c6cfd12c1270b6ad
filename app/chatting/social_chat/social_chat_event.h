/*
 * Defines the requests that the social chat list accepts as small value types, gathered in one
 * std::variant. A sender fills in a struct and hands it over, and the receiver tells the requests
 * apart by the alternative held, so the structs without fields still carry a meaning through their
 * type alone. The detail model sends some of them: three when it closes a conversation, and one
 * after a message has been stored. A new struct can travel as a SocialChatEvent only once it is
 * listed in the variant.
 */
#pragma once

#include "chatting/models/conversation_form.h"
#include "chatting/models/conversation_info.h"
#include "data/chat/conversation_detail.h"

#include <variant>

namespace zara::chatting {

struct ResetSocialChatEvent
{
};
struct GetConversationItemsEvent
{
};
struct GetGroupsSocialChatEvent
{
};
struct ChooseGroupSocialChatEvent
{
    ConversationGroup group;
};
struct ChooseFormSocialChatEvent
{
    ConversationForm form;
};
struct ChooseTypeSocialChatEvent
{
    // Holding no value differs from holding an empty string, so a sender can express "no type
    // chosen" without a reserved code.
    std::optional<QString> type;
};
struct FilterUnreadSocialChatEvent
{
    bool isUnread = false;
};
struct FilterNotReplySocialChatEvent
{
    bool isNotReplied = false;
};
struct GetSocialChatEvent
{
};
struct RefreshSocialChatEvent
{
};
struct UpdateSocialChatDetail
{
    // Stays at -1 until the sender sets it.
    qint64 conversationId = -1;
    QList<ConversationDetail> details;
};
struct SearchSocialChatEvent
{
    QString senderName;
    bool isNewSearch = false;
};
struct RefreshSocialChatWithIdEvent
{
    qint64 conversationId = -1;
};
struct RefreshSocialChatWithChatDetailEvent
{
    ConversationDetail detail;
};
struct ReadSocialChatEvent
{
    ConversationInfo conversation;
};
struct BlockASocialChatEvent
{
    ConversationInfo conversation;
};
struct CreateAssignCustomerEvent
{
    qint64 conversationId = -1;
    QString phone;
};
struct TransferUserChatEvent
{
    qint64 conversationId = -1;
    qint64 userId = -1;
};
struct SetCustomerEvent
{
    qint64 conversationId = -1;
    qint64 customerId = -1;
};
struct LocalSearchSocialChatEvent
{
    QString text;
};
struct LoadImageMessagesEvent
{
};

// The events of the social chat list.
using SocialChatEvent =
    std::variant<ResetSocialChatEvent, GetConversationItemsEvent, GetGroupsSocialChatEvent,
                 ChooseGroupSocialChatEvent, ChooseFormSocialChatEvent, ChooseTypeSocialChatEvent,
                 FilterUnreadSocialChatEvent, FilterNotReplySocialChatEvent, GetSocialChatEvent,
                 RefreshSocialChatEvent, UpdateSocialChatDetail, SearchSocialChatEvent,
                 RefreshSocialChatWithIdEvent, RefreshSocialChatWithChatDetailEvent,
                 ReadSocialChatEvent, BlockASocialChatEvent, CreateAssignCustomerEvent,
                 TransferUserChatEvent, SetCustomerEvent, LocalSearchSocialChatEvent,
                 LoadImageMessagesEvent>;

} // namespace zara::chatting
