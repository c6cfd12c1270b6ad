#pragma once

#include <QString>
#include <memory>

class QObject;

namespace zara {

class LocalizationsDelegate;

namespace ui {

// The UI kit's own text table: its locale id and the word "Cancel". It is the kit's package
// table (other packages have tables of the same name in their own namespaces): the module
// registry installs the kit's delegate with the others, and a control finds the table for its
// place in the screen tree through of().
class ModuleLocalization
{
public:
    virtual ~ModuleLocalization();

    virtual QString id() const = 0;
    virtual QString cancel() const = 0;

    // The kit's table installed for context's locale; the English one when there is none.
    static std::shared_ptr<ModuleLocalization> of(const QObject *context);
    // The kit's delegate: languages "en" and "vi", loaded at once, never reloaded.
    static std::shared_ptr<LocalizationsDelegate> delegate();
};

} // namespace ui
} // namespace zara
