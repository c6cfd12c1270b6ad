#pragma once

namespace zara {

// The page frames: normal, or with the chat background picture behind the whole page (the
// call-processing screens).
enum class MyScaffoldType { normal, backgroundImage };

} // namespace zara
