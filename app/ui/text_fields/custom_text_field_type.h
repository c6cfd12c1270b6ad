#pragma once

namespace zara {

// The kinds of inline-editable text; every user edits plain text.
enum class CustomTextFieldType { text };

} // namespace zara
