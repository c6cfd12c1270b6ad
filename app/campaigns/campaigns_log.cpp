/*
 * Defines the logging category, whose default threshold is info when NDEBUG is defined.
 */
#include "campaigns/campaigns_log.h"

namespace zara::campaigns {

#ifdef NDEBUG
Q_LOGGING_CATEGORY(lcCampaigns, "zara.campaigns", QtInfoMsg)
#else
Q_LOGGING_CATEGORY(lcCampaigns, "zara.campaigns")
#endif

} // namespace zara::campaigns
