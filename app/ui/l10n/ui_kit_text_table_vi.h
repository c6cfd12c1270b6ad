#pragma once

#include "ui/l10n/ui_kit_text_table.h"

namespace zara::ui {

// The kit's table in Vietnamese.
class UiKitTextTableVi final : public UiKitTextTable
{
public:
    QString id() const override { return QStringLiteral("vi-VN"); }
    QString cancel() const override { return QStringLiteral("Hủy"); }
};

} // namespace zara::ui
