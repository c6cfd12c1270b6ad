#pragma once

#include "ui/theme/app_colors.h"
#include "ui/theme/css_length.h"

#include <QString>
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

    // The campaign list: its title bar, search field and rows.
    static constexpr int titleBarPadding = 8;
    static constexpr int titleBarIcon = buttonIcon + 4;
    static constexpr int searchPaddingY = 8;
    static constexpr int listTop = side / 2;
    // The campaign card.
    static constexpr int cardMarginY = rowGap / 2; // above and below each card
    static constexpr int cardShadowBlur = 8;
    static constexpr int cardGap = 8;
    static constexpr int countsGap = 4;
    static constexpr int dateGap = 6; // between a date's clock and its caption
    static constexpr int statusPaddingY = 2;
    static constexpr int statusPaddingX = 10;
    // The dialogs.
    static constexpr int dialogTop = 8;
    static constexpr int dialogEnd = 8; // right of the close picture and of the content
    static constexpr int dialogGap = 12;
    static constexpr int dialogButtonPaddingX = 16;
    static constexpr int reasonRadius = 6;
    static constexpr int reasonSlack = 12; // the reason field's room beyond its lines
    static constexpr int storeTextGap = 2;

    // The ZNS customers: the list's search field and card, and each customer's row.
    static constexpr int znsListMaxHeight = 600;
    static constexpr int znsSearchHeight = 40;
    static constexpr int znsSearchIcon = 20;
    static constexpr int znsSearchRadius = 8;
    static constexpr int znsSearchPaddingX = 8;
    static constexpr int znsCardGap = 6;
    static constexpr int znsIconsRoom = 92; // the row's two icons, under no caption
    static constexpr QRgb znsDivider = 0xFFE0E0E0;
    static constexpr int znsIcon = 28;
    static constexpr int znsCallIcon = 24;
    static constexpr int znsIconBox = 36;
    static constexpr int znsRowPaddingY = 6;
    static constexpr int znsDetailPaddingY = 4;
    static constexpr int znsDetailGap = 4;
    static constexpr QRgb znsCallGreen = 0xFF2E7D32;
    static constexpr QRgb znsNoticeGreen = 0xFF2E7D32;
    static constexpr QRgb znsPassiveIcon = 0xFFF9A825;
    static constexpr QRgb znsSendIcon = 0xFF1565C0;
};

// Looks of a call's result and its note history (design units, scaled by the screen's functions;
// the horizontal ones by its horizontal function).
struct CallResultStyle final
{
    static constexpr double side = 12; // horizontal
    static constexpr double padding = 12;
    static constexpr double gap = 8;
    static constexpr double sectionGap = 6;
    static constexpr double optionRow = 50;
    static constexpr double optionIndent = 16; // horizontal
    static constexpr double surveyRow = 44;
    static constexpr double photo = 160; // horizontal
    static constexpr int noteRadiusPx = 6;
    static constexpr int noteMinLines = 2;
    static constexpr int noteMaxLines = 5;
    static constexpr int noteSlackPx = 12; // the note field's room beyond its lines
    static constexpr int saveRadiusPx = 8;
    static constexpr int photoGlyphPx = 32;
    static constexpr int photoButtonPx = 24; // remove and edit, on the picture's corners
    static constexpr QRgb accent = 0xFFD32F2F;
    static constexpr QRgb saveFill = 0xFF1B5E20;
    static constexpr QRgb saveDimmed = 0x801B5E20; // while nothing is chosen
    static constexpr QRgb editFill = 0xFF424242;
    static constexpr QRgb divider = 0xFFE0E0E0;

    // The note history.
    static constexpr double historySide = 12; // horizontal
    static constexpr double historyTop = 8;
    static constexpr double historyRowPadding = 8;
    static constexpr double contactPadding = 10;
    static constexpr double noDataHeight = 60;
    static constexpr int noDataRadiusPx = 8;
    static constexpr QRgb noDataFill = 0xFFEEEEEE;
    static constexpr QRgb noDataText = 0xFF757575;
    static constexpr QRgb detailsFill = 0xFFF5F5F5;
    static constexpr QRgb page = 0xFFFFF3EC; // under the background picture
};

} // namespace zara::campaigns
