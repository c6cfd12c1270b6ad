#pragma once

#include "data/record/record.h"

namespace zara::chatting {

ZARA_RECORD_NAMESPACE;

// One option of the form filter of the social conversation list; `isDefault` marks the option
// used while the user has chosen none.
struct ConversationForm
{
    QString form;
    QString label;
    bool isDefault = false;

    static constexpr auto fields()
    {
        return recordTable("ConversationForm", ZARA_FIELD(ConversationForm, form, "form"),
                           ZARA_FIELD(ConversationForm, label, "label"),
                           ZARA_FIELD(ConversationForm, isDefault, "is_default"));
    }
};

} // namespace zara::chatting
