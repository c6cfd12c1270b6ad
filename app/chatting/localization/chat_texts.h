#pragma once

#include "chatting/localization/chat_text_table.h"
#include "platform/localization/localizations_delegate.h"

#include <memory>

class QObject;

namespace zara::chatting {

// Access to the chat text table from a place in the screen tree.
class ChatTexts final
{
public:
    // The table installed for context's locale, or the English default when none is installed.
    static std::shared_ptr<ChatTextTable> of(const QObject *context);
    // The Vietnamese or the English table, for screens that are told their language.
    static const ChatTextTable &edition(bool vietnamese);
    // The chat package's delegate (languages "en" and "vi").
    static std::shared_ptr<LocalizationsDelegate> delegate();
};

} // namespace zara::chatting
