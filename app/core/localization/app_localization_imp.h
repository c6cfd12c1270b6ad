#pragma once

#include <QString>

namespace zara {

// The shell's text table. It carries no texts: a shell screen picks the Vietnamese or English
// literal of a pair by whether the table active for it is the Vietnamese one.
class AppLocalizationImp
{
public:
    virtual ~AppLocalizationImp();
    virtual bool isVietnamese() const = 0;
};

class AppLocalizationImpVi final : public AppLocalizationImp
{
public:
    bool isVietnamese() const override { return true; }
};

class AppLocalizationImpEn final : public AppLocalizationImp
{
public:
    bool isVietnamese() const override { return false; }
};

} // namespace zara
