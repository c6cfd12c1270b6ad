#pragma once

namespace zara {

// The events of EmoteBloc.
struct FetchEmote
{
};

} // namespace zara
