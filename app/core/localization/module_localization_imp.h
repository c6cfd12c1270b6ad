#pragma once

#include <QString>

namespace zara {

// The core package's text table; like the shell's, it tells only which language is active.
class ModuleLocalizationImp
{
public:
    virtual ~ModuleLocalizationImp();
    virtual bool isVietnamese() const = 0;
};

class ModuleLocalizationImpVi final : public ModuleLocalizationImp
{
public:
    bool isVietnamese() const override { return true; }
};

class ModuleLocalizationImpEn final : public ModuleLocalizationImp
{
public:
    bool isVietnamese() const override { return false; }
};

} // namespace zara
