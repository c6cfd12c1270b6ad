#pragma once

#include "ui/l10n/ui_kit_text_table.h"

#include <memory>

class QObject;

namespace zara {

class LocalizationsDelegate;

namespace ui {

// Access to the UI kit's text table: the module registry installs the kit's delegate with the
// other packages' ones, and a control finds the table for its place in the screen tree.
class UiKitTexts final
{
public:
    // The kit's table installed for context's locale; the English one when there is none.
    static std::shared_ptr<UiKitTextTable> of(const QObject *context);
    // The kit's delegate: languages "en" and "vi", loaded at once, never reloaded.
    static std::shared_ptr<LocalizationsDelegate> delegate();
};

} // namespace ui
} // namespace zara
