#pragma once

#include "ui/l10n/ui_kit_text_table.h"

namespace zara::ui {

// The kit's table in English.
class UiKitTextTableEn final : public UiKitTextTable
{
public:
    QString id() const override { return QStringLiteral("en_US"); }
    QString cancel() const override { return QStringLiteral("Cancel"); }
};

} // namespace zara::ui
