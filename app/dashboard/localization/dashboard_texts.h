#pragma once

#include "dashboard/localization/dashboard_text_table.h"
#include "platform/localization/localizations_delegate.h"

#include <memory>

class QObject;

namespace zara::dashboard {

// Access to the dashboard text table from a place in the screen tree.
class DashboardTexts final
{
public:
    // The edition installed above context, or the English default (made once) when none is.
    static std::shared_ptr<DashboardTextTable> of(const QObject *context);
    // The package's delegate: languages "en" and "vi", whatever the country.
    static std::shared_ptr<LocalizationsDelegate> delegate();
};

} // namespace zara::dashboard
