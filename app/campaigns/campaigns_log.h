#pragma once

#include <QLoggingCategory>

namespace zara::campaigns {

// The campaign package's answers, for a developer's eyes: "zara.campaigns", whose debug lines are
// off in release builds.
Q_DECLARE_LOGGING_CATEGORY(lcCampaigns)

} // namespace zara::campaigns
