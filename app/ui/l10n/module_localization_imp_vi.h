#pragma once

#include "ui/l10n/module_localization.h"

namespace zara::ui {

// The kit's table in Vietnamese.
class ModuleLocalizationImpVi final : public ModuleLocalization
{
public:
    QString id() const override { return QStringLiteral("vi-VN"); }
    QString cancel() const override { return QStringLiteral("Hủy"); }
};

} // namespace zara::ui
