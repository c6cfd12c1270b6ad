/*
 * Gives each step of an emote fetch its own type, all with a MyEmote so that emoteOf can read any
 * of them. The error's message takes part in the comparison, so two failures are equal states only
 * when both list and text match.
 */
#pragma once

#include "data/models/my_emote.h"

#include <QString>
#include <variant>

namespace zara {

// The states of EmoteBloc.
struct EmoteInitial
{
    MyEmote emote;
    friend bool operator==(const EmoteInitial &, const EmoteInitial &) = default;
};
struct EmoteLoading
{
    MyEmote emote;
    friend bool operator==(const EmoteLoading &, const EmoteLoading &) = default;
};
struct EmoteLoaded
{
    MyEmote emote;
    friend bool operator==(const EmoteLoaded &, const EmoteLoaded &) = default;
};
struct EmoteError
{
    MyEmote emote;
    QString message;
    friend bool operator==(const EmoteError &, const EmoteError &) = default;
};
using EmoteState = std::variant<EmoteInitial, EmoteLoading, EmoteLoaded, EmoteError>;

// The emote list a state carries.
const MyEmote &emoteOf(const EmoteState &state);

} // namespace zara
