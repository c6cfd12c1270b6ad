#pragma once

namespace zara {

// Registers the sign-in screens' pictures (compiled into the library); safe to call often.
void initSignInResources();

} // namespace zara
