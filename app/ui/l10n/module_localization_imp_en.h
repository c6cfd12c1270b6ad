#pragma once

#include "ui/l10n/module_localization.h"

namespace zara::ui {

// The kit's table in English.
class ModuleLocalizationImpEn final : public ModuleLocalization
{
public:
    QString id() const override { return QStringLiteral("en_US"); }
    QString cancel() const override { return QStringLiteral("Cancel"); }
};

} // namespace zara::ui
