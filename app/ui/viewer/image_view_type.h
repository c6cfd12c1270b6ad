#pragma once

namespace zara {

// Where a viewer's picture comes from: a web address, a local file path, or bytes in memory.
enum class ImageViewType { network, file, data };

} // namespace zara
