#pragma once

namespace zara {

// The kinds of form field: plain text, text with an edit pencil, drop-down, searchable choice,
// date and text with dictation.
enum class NormalTextFieldType {
    text,
    textWIcon,
    combobox,
    comboboxWithSearch,
    datePicker,
    speakToText
};

// The kinds of the compact form view, value for value the same as NormalTextFieldType.
enum class NormalTextFieldType1 {
    text,
    textWIcon,
    combobox,
    comboboxWithSearch,
    datePicker,
    speakToText
};

} // namespace zara
