#pragma once

#include "ui/theme/app_colors.h"

#include <QRgb>

// Colours and sizes of the dashboard's home screens, in logical pixels unless relative.
namespace zara::dashboard::dashboard_style {

inline constexpr QRgb white = 0xFFFFFFFF;
inline constexpr QRgb black = 0xFF000000;
inline constexpr QRgb badgeRed = 0xFFF44336;
inline constexpr QRgb orange = AppColors::brand;
inline constexpr QRgb grey = 0xFF9E9E9E;
inline constexpr QRgb homeBackgroundTop = AppColors::brand;
inline constexpr QRgb homeBackgroundBottom = 0xFFFFE3D3;
inline constexpr QRgb cardText = 0xFF1E1E1E;
inline constexpr QRgb callInAccent = 0xFF2E7D32;
inline constexpr QRgb callOutAccent = 0xFF1565C0;
inline constexpr QRgb chatAccent = 0xFFFF522A;
inline constexpr QRgb dividerColor = 0xFFE0E0E0;
inline constexpr QRgb sipBadgeFill = 0xFFE8F5E9;
inline constexpr QRgb sipBadgeText = 0xFF2E7D32;
inline constexpr QRgb placeholderFill = 0xCCFFFFFF;
inline constexpr QRgb legacyCardGrey = 0xFFF2F2F2;
inline constexpr QRgb legacyBackFill = 0x66CD1313; // red at 40 %
inline constexpr QRgb legacyAvatarFill = 0x66FFFFFF;
// The older home page's header folds over this much scrolling; its avatar loses a fifth then.
inline constexpr double legacyHeaderFold = 60;
inline constexpr double legacyAvatarSize = 40;
inline constexpr double legacyAvatarFolded = 8;
inline constexpr int legacyScrollToTopMs = 320;
// The utilities button: its distance from the right and bottom edges, and how far it moves
// down, out of view, at the page's end.
inline constexpr double legacyUtilitiesRight = 16;
inline constexpr double legacyUtilitiesBottom = 20 + 75;
inline constexpr double legacyUtilitiesAway = 100 + 75;
// The older home page's boxes (logical pixels).
inline constexpr int legacyCardRadius = 20; // the boxes' top corners
inline constexpr int legacyBottomRoom = 75; // below the last box
inline constexpr int legacyBoxPadding = 16;
inline constexpr int legacyBoxGap = 16;
inline constexpr int legacySipRowPaddingY = 8;
inline constexpr int legacyKpiPaddingY = 20;
inline constexpr int legacyBackSize = 36; // a round back button
inline constexpr int legacyBackFont = 18;
inline constexpr int legacyTileHeight = 72; // a statistics tile
inline constexpr int legacyTileRadius = 8;
inline constexpr int legacyTilePadding = 12;
inline constexpr int legacyTileFont = 14;
inline constexpr int legacyGridPadding = 24; // the functions grid
inline constexpr int legacyGridColumnGap = 8;
inline constexpr int legacyGridRowGap = 24;
inline constexpr int legacyTitleFont = 16;
inline constexpr int legacyChartHeight = 220;

// App bars.
inline constexpr double appBarRadius = 20;
inline constexpr int appBarHeight = 56;
inline constexpr int appBarGap = 10;
inline constexpr int bellSize = 30;
inline constexpr double bellOpacity = 0.4;
inline constexpr int bellPadding = 2;
inline constexpr int badgeSize = 18;
inline constexpr double badgeFontSize = 8;
inline constexpr int badgeFontWeight = 600;
inline constexpr double badgeTextRoom = 4; // pixels kept free across the badge
inline constexpr int customBarHeight = 54;
inline constexpr int backButtonSize = 38;
inline constexpr double backButtonRadius = 8;
inline constexpr double customTitleSize = 18;
inline constexpr int sipBadgeHeight = 24;
inline constexpr int appBarSide = 16;   // left and right padding of both app bars
inline constexpr int customBarGap = 16; // between the back square and the title
inline constexpr double bellFootRadius = 2;
inline constexpr double sipBadgeFontSize = 12;
inline constexpr int sipBadgeWeight = 600;
inline constexpr int sipBadgePadding = 10; // left and right of the alias
inline constexpr double backChevronWidth = 3;
inline constexpr double backChevronHalfWidth = 4;
inline constexpr double backChevronHalfHeight = 8;

// Statistics cards.
inline constexpr double cardRadius = 12;
inline constexpr int cardGap = 8;
inline constexpr int cardPadding = 10;
inline constexpr double cardTitleSize = 13;
inline constexpr double cardFigureSize = 22;
inline constexpr double cardUnitSize = 11;
inline constexpr int cardIconSize = 18;
inline constexpr int cardHeight = 70;
inline constexpr int cardTitleWeight = 500;
inline constexpr int chatTitleWeight = 600;
inline constexpr int cardFigureWeight = 700;
inline constexpr int cardUnitWeight = 400;
// A card's text starts right of its icon; the call column and the chat card span two cards.
inline constexpr int cardTextStart = cardPadding * 2 + cardIconSize;
inline constexpr int cardTextEnd = cardPadding * 2;
inline constexpr int doubleCardHeight = 2 * cardHeight + cardGap;

// Home body.
inline constexpr int bodyMargin = 10;
inline constexpr int sectionGap = 16;
inline constexpr int chatGap = 20;
inline constexpr int errorBoxHeight = 500;
inline constexpr double errorTextSize = 15;
inline constexpr double errorRadius = 20;
inline constexpr int ticketMinHeight = 200;
inline constexpr int ticketMaxHeight = 600;
inline constexpr int sectionPlaceholderHeight = 120;
inline constexpr double quickCreateRight = 16;
inline constexpr double quickCreateBottom = 70 + 75;
inline constexpr int busyBarWidth = 120; // the running bars while a section loads
inline constexpr int busyBarHeight = 4;
inline constexpr int campaignBusyTop = 100; // above the campaigns' running bar
inline constexpr int campaignsTop = 8;      // above a non-empty campaign card
inline constexpr int dividerHeight = 1;
inline constexpr double dividerWidth = 0.5;
inline constexpr double placeholderTextSize = 13;
inline constexpr int placeholderTextWeight = 500;

// Campaign card: chips, the lock, the end date's blinking frame and the steps of the timeline.
inline constexpr QRgb chipFill = 0xFFE3F2FD;
inline constexpr QRgb chipText = 0xFF088DD5;
inline constexpr int chipRadius = 8;
inline constexpr double chipTextSize = 12;
inline constexpr int chipTextWeight = 600;
inline constexpr int chipPaddingX = 8;
inline constexpr int chipPaddingY = 2;
inline constexpr int lockPaddingX = 6;
inline constexpr double campaignTextSize = 12;
inline constexpr int campaignTextWeight = 400;
inline constexpr int campaignWarnWeight = 600; // the end date close to its day
inline constexpr double campaignNameSize = 15;
inline constexpr int campaignNameWeight = 700;
inline constexpr double campaignEmptySize = 14;
inline constexpr int campaignEmptyWeight = 500;
inline constexpr int campaignEmptyHeight = 160;
inline constexpr QRgb lockedFill = 0xFFF44336;
inline constexpr QRgb unlockedFill = 0xFF4CAF50;
inline constexpr int lockSize = 24;
inline constexpr int blinkPaddingX = 6;
inline constexpr int blinkPaddingY = 2;
inline constexpr int stepStart = 20; // the step's content right of the timeline
inline constexpr int stepTop = 4;
inline constexpr int stepBottom = 12;
inline constexpr int bucketPaddingY = 2;
inline constexpr double stepDotX = 5; // the timeline's dot and line, right of the step's edge
inline constexpr double stepDotY = 12;
inline constexpr double stepDotRadius = 5;
inline constexpr double stepLineTop = 20; // the dashed line starts below the dot

// Campaign pages: the page animation (ease-in-out), how far a drag must go to turn the page, how
// much of a drag past the first or last page shows, and the wheel travel of one page.
inline constexpr int campaignPageMs = 300;
inline constexpr double campaignSwipeFraction = 0.2;
inline constexpr double campaignEdgeResistance = 0.5;
inline constexpr int campaignWheelStep = 120;

} // namespace zara::dashboard::dashboard_style
