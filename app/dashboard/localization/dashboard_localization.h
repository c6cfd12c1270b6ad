#pragma once

#include "platform/localization/localizations_delegate.h"

#include <QString>
#include <memory>

class QObject;

namespace zara::dashboard {

// The named entries of the dashboard text table.
enum class DashboardText {
    id,
    name,
    status,
    notes,
    add,
    value,
    request,
    startDate,
    endDate,
    month,
    totalCustomers,
    myCustomers,
    programDetails,
};

// The dashboard package's text table (home screens and the CRM features); a Vietnamese and an
// English edition. Screens read a named entry, or take the text of a pair that matches the
// active edition.
class ModuleLocalizationImp
{
public:
    virtual ~ModuleLocalizationImp();
    virtual bool isVietnamese() const = 0;
    QString text(DashboardText entry) const;
    // The Vietnamese text in the Vietnamese edition, else the English one (both UTF-8).
    QString pick(const char *vi, const char *en) const;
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

// Access to the dashboard text table from a place in the screen tree.
class ModuleLocalization final
{
public:
    // The edition installed above context, or the English default (made once) when none is.
    static std::shared_ptr<ModuleLocalizationImp> of(const QObject *context);
    // The package's delegate: languages "en" and "vi", whatever the country.
    static std::shared_ptr<LocalizationsDelegate> delegate();
};

} // namespace zara::dashboard
