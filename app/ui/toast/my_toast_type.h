#pragma once

namespace zara {

// The status a toast reports.
enum class MyToastType { success, fail };

// How long a toast stays: short_ 4 seconds; long_ 8 seconds, with a close button. (The trailing
// underscores keep the names clear of the C++ keywords.)
enum class MyToastDurationType { short_, long_ };

} // namespace zara
