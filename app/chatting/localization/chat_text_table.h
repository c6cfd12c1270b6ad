#pragma once

#include <QString>

namespace zara::chatting {

// The fixed texts of the chat screens, by entry.
enum class ChatText {
#define ZARA_CHAT_TEXT(name, vi, en) name,
#include "chatting/localization/chat_text_list.h"
#undef ZARA_CHAT_TEXT
};

// The texts that take a person's name.
enum class ChatNamedText {
    whoUpdated,             // name + " updated"
    replyingTo,             // "Replying to " + name
    blockedOrUnblockedFrom, // "Blocked/Unblocked messages from " + name + "."
    blockedFrom,
    cannotBlockOrUnblockFrom,
    cannotBlockFrom,
};

// The chat package's text table: one text per entry, in Vietnamese or in English.
class ChatTextTable
{
public:
    virtual ~ChatTextTable();

    virtual QString text(ChatText entry) const = 0;
    virtual QString named(ChatNamedText entry, const QString &name) const = 0;

    QString reply() const { return text(ChatText::reply); }
    QString cancel() const { return text(ChatText::cancel); }
    QString image() const { return text(ChatText::image); }
    QString video() const { return text(ChatText::video); }
    QString file() const { return text(ChatText::file); }
    QString you() const { return text(ChatText::you); }
    QString sending() const { return text(ChatText::sending); }
    QString error() const { return text(ChatText::error); }
    QString tapToResend() const { return text(ChatText::tapToResend); }
    QString whoUpdated(const QString &name) const { return named(ChatNamedText::whoUpdated, name); }
};

// The Vietnamese chat texts.
class ChatTextTableVi final : public ChatTextTable
{
public:
    QString text(ChatText entry) const override;
    QString named(ChatNamedText entry, const QString &name) const override;
};

// The English chat texts.
class ChatTextTableEn final : public ChatTextTable
{
public:
    QString text(ChatText entry) const override;
    QString named(ChatNamedText entry, const QString &name) const override;
};

} // namespace zara::chatting
