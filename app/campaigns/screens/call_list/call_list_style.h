/*
 * Holds the sizes, colours and icon paths that the call list widgets share, as compile-time
 * constants with no state. The rows use the part counts as layout stretch factors, and pass a
 * colour and an icon path together when they build a tinted picture.
 */
#pragma once

#include "ui/theme/app_colors.h"

#include <QtGlobal>

namespace zara::campaigns {

// Looks of the campaign call list, its rows and the transfer screen (logical pixels).
struct CallListStyle final
{
    static constexpr int searchHeight = 40;
    static constexpr int searchIcon = 20;
    static constexpr int toolIcon = 24;
    static constexpr double selectionScale = 2.2; // the selection button beside the filter icon
    static constexpr int rowPadding = 8;
    static constexpr int rowEstimate = 44;
    static constexpr int channelIcon = 24;
    // The box is the fixed size of a channel button. A 24 pixel icon leaves 4 pixels free on each
    // side, and the 28 pixel ZNS picture leaves 2.
    static constexpr int channelBox = 32;
    static constexpr int zns = 28;
    static constexpr int menuMaxHeight = 140;
    static constexpr int storeArrow = 20;
    static constexpr int employeeLine = 40;
    static constexpr int resultIcon = 56;
    static constexpr int noteMinLines = 2;
    static constexpr int noteMaxLines = 10;
    // Parts of the row's width: name, phone, history (the header's name, phone and status).
    static constexpr int nameParts = 4;
    // Only the ratio of the three counts matters. With 4, 2 and 2, a line of 400 pixels without
    // spacing gives 200 to the name and 100 each to phone and history.
    static constexpr int phoneParts = 2;
    static constexpr int historyParts = 2;
    static constexpr double nextPageMark = 0.9;
    static constexpr int pageSize = 10;

    // Colours are written as 0xAARRGGBB. The row code reads them with QColor::fromRgba, which
    // keeps the alpha byte, so a value without the leading FF would be drawn fully transparent.
    static constexpr QRgb red = 0xFFD32F2F;
    static constexpr QRgb black = AppColors::black;
    static constexpr QRgb grey = 0xFF757575;
    static constexpr QRgb green = AppColors::green;
    static constexpr QRgb blue = 0xFF1565C0;
    static constexpr QRgb yellow = 0xFFF9A825;
    static constexpr QRgb orange = 0xFFF57C00;
    static constexpr QRgb divider = 0xFFE0E0E0;
    static constexpr QRgb chosenLine = 0xFFD6D6D6;
    static constexpr QRgb border = 0xFFBDBDBD;

    // The paths are plain C strings, so that they can be constexpr; callers wrap them in
    // QLatin1String, which means they have to stay within Latin-1.
    static constexpr const char *filterIcon = "assets/icons/icon_filter.png";
    static constexpr const char *transferIcon = "assets/icons/icon_transfer.png";
    static constexpr const char *selectIcon = "assets/icons/icon_filter_check.png";
    static constexpr const char *historyIcon = "assets/icons/history_contact1.png";
    static constexpr const char *phoneIcon = "assets/icons/call.png";
    static constexpr const char *zaloIcon = "assets/icons/zalo.png";
    static constexpr const char *facebookIcon = "assets/icons/facebook.png";
    static constexpr const char *infoIcon = "assets/icons/solar_broken_line_icons/information.png";
    static constexpr const char *znsYellow = "assets/icons/zns_yellow.png";
    static constexpr const char *znsBlue = "assets/icons/zns_blue.png";
    static constexpr const char *folded = "assets/icons/icon_drop_up.png";
    static constexpr const char *unfolded = "assets/icons/icon_dropdown.png";
    static constexpr const char *checkIcon = "assets/icons/Check.png";
    static constexpr const char *wrongIcon = "assets/icons/Wrong.png";
    static constexpr const char *closeGreen = "assets/icons/icon_cancel_green.png";
    static constexpr const char *closeRed = "assets/icons/icon_cancel_red.png";
};

} // namespace zara::campaigns
