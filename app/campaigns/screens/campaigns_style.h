#pragma once

#include "ui/theme/app_colors.h"

#include <QtGlobal>

namespace zara::campaigns {

// Looks of the campaign screens (logical pixels).
struct CampaignsStyle final
{
    static constexpr int side = 16;
    static constexpr int cardRadius = 12;
    static constexpr int cardPadding = 12;
    static constexpr int rowGap = 10;
    static constexpr int titleFont = 16;
    static constexpr int textFont = 14;
    static constexpr int smallFont = 12;
    static constexpr int headingDot = 10;
    static constexpr int buttonHeight = 40;
    static constexpr int buttonIcon = 20;
    static constexpr int buttonRadius = 8;
    static constexpr int checkBox = 20;
    static constexpr int dialogIcon = 48;
    static constexpr int dialogClose = 24;
    static constexpr int dialogWidth = 320;
    static constexpr int reasonMinLines = 2;
    static constexpr int reasonMaxLines = 10;
    static constexpr int clockIcon = 16;
    static constexpr int badgeRadius = 10;
    static constexpr int countDots = 12;
    static constexpr int scrollTopMs = 320;
    static constexpr int nextPageZonePx = 2048; // a next page is asked for this near the end
    static constexpr int cardEstimate = 220;
    // Widths of the action buttons, as parts of the screen width.
    static constexpr double approveStoresWidth = 0.45;
    static constexpr double approveRequestsWidth = 0.40;
    static constexpr double rejectRequestsWidth = 0.35;

    static constexpr QRgb red = 0xFFD32F2F;         // the heading dot
    static constexpr QRgb green = AppColors::green; // approve
    static constexpr QRgb darkRed = 0xFF8B0000;     // reject
    static constexpr QRgb grey = 0xFF757575;
    static constexpr QRgb lightGrey = 0xFFEEEEEE;
    static constexpr QRgb white = AppColors::white;
    static constexpr QRgb black = AppColors::black;
    static constexpr QRgb background = 0xFFB71C1C; // under the background picture
    static constexpr QRgb cardShadow = 0x1F000000;
    // The kit carries no red background picture; the screens use the CRM screens' picture on red.
    static constexpr const char *backgroundImage = "assets/images/background_cs.png";
    static constexpr const char *titleBarImage = "assets/images/background_chat.png";

    static constexpr const char *approveIcon = "assets/icons/icon_apply_campaign.png";
    static constexpr const char *rejectIcon = "assets/icons/icon_cancel_apply_campaign.png";
    static constexpr const char *noticeIcon = "assets/icons/icon_noti.png";
    static constexpr const char *closeIcon = "assets/icons/icon_cancel.png";
    static constexpr const char *closeRedIcon = "assets/icons/icon_cancel_red.png";
    static constexpr const char *wrongIcon = "assets/icons/Wrong.png";
    static constexpr const char *clockIconPath = "assets/icons/clock.png";
};

} // namespace zara::campaigns
