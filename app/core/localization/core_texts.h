#pragma once

#include "core/localization/core_text_table.h"
#include "platform/localization/localizations_delegate.h"

#include <memory>

class QObject;

namespace zara {

// The named entries of the core package's texts.
enum class CoreText {
    serverUnreachable,
};

// Access to the core package's text table from a place in the screen tree.
class CoreTexts final
{
public:
    // The table installed for context's locale, or the English default when none is installed.
    static std::shared_ptr<CoreTextTable> of(const QObject *context);
    // The entry in the language of the table at context.
    static QString text(const QObject *context, CoreText entry);
    // The core package's delegate, which the core module hands to the registry.
    static std::shared_ptr<LocalizationsDelegate> delegate();
};

} // namespace zara
