#pragma once

#include <QString>

namespace zara::ui {

// The UI kit's own text table: its locale id and the word "Cancel", in a Vietnamese and an
// English edition. Controls reach it through UiKitTexts.
class UiKitTextTable
{
public:
    virtual ~UiKitTextTable();

    virtual QString id() const = 0;
    virtual QString cancel() const = 0;
};

} // namespace zara::ui
