#pragma once

#include "ui/theme/app_colors.h"
#include "ui/theme/css_length.h"

#include <QString>
#include <QtGlobal>

namespace zara::calling {

// Looks of the calling screens (sizes in vertical relative units unless noted).
struct CallingStyle final
{

    // The calling tab: its header with the tab bar, the dial button and the divider beside the
    // column (logical pixels).
    static constexpr int headerMinHeight = 48;
    static constexpr double headerShare = 0.14;    // of the window's height
    static constexpr QRgb tabBarFill = 0x5A000000; // black at 35 %
    static constexpr int tabBarRadius = 18;
    static constexpr int tabBarPadding = 4;
    static constexpr int tabGap = 2;
    static constexpr QRgb tabText = 0x99FFFFFF; // white at 60 %
    static constexpr int tabRadius = 14;
    static constexpr int tabPaddingY = 6;
    static constexpr int tabPaddingX = 14;
    static constexpr int tabFont = 14;
    static constexpr int dialButton = 60;
    // Where the dial button rests: off the body's right and bottom edges (relative units), above
    // the main window's bottom bar (logical pixels); it slides lower while a list is at its end.
    static constexpr double dialSide = 16;
    static constexpr double dialBottom = 80;
    static constexpr double dialBottomBar = 75;
    static constexpr double dialLowered = 100;
    static constexpr int dividerWidth = 8;
    static constexpr QRgb dividerFill = 0xFFEEEEEE;
    static constexpr QRgb dividerLine = 0xFFBBBBBB; // the grip in its middle
    // The web panel (logical pixels).
    static constexpr QRgb webAddressText = 0xFF555555;
    static constexpr int webButtonRadius = 8;
    static constexpr int webButtonPaddingY = 10;
    static constexpr int webButtonPaddingX = 20;
    static constexpr QRgb webButtonDisabled = 0xFFDDDDDD;

    // The call history: its list, the rows the list paints and the card a row opens.
    static constexpr QRgb historyBackground = 0xFFF2F2F2;
    static constexpr double historyRow = 72;
    static constexpr double historyListRow = 62; // a row the list paints
    static constexpr double historyNameTop = 10;
    static constexpr double historyNameHeight = 22;
    static constexpr double historyNameEndGap = 8; // between the name and the time hint
    static constexpr double historyNumberHeight = 20;
    static constexpr double historyDetailFont = 14;
    static constexpr double historyFactFont = 13;
    // The shimmer's two bars, about the row's middle.
    static constexpr double historyShimmerBarHeight = 10;
    static constexpr double historyShimmerAbove = 12;
    static constexpr double historyShimmerBelow = 4;
    static constexpr double historyShimmerRadius = 4; // logical pixels
    static constexpr double historyShimmerLong = 0.6; // parts of the room beside the icon
    static constexpr double historyShimmerShort = 0.4;
    static constexpr int historyShimmerRows = 2; // also the height of the "more" row, in rows
    static constexpr double historyIcon = 36;
    static constexpr double historySide = 16;
    static constexpr double historyIconGap = 12; // horizontal units
    static constexpr double historyNameFont = 16;
    static constexpr double historyNumberFont = 14;
    static constexpr double historyHintFont = 12;
    static constexpr double historyInfoFont = 13;
    static constexpr double historyInfoRing = 20;
    static constexpr double historyInfoPen = 1.5; // logical pixels
    static constexpr QRgb historyDivider = 0xFFE0E0E0;
    static constexpr QRgb historyHint = 0xFF8A8A8A;
    static constexpr QRgb historyShimmerBar = 0xFFE6E6E6;
    static constexpr QRgb historyShimmerLine = 0xFFEEEEEE;
    static constexpr double historyGap = 8;
    static constexpr double historySearchRadius = 10;
    static constexpr double historySearchPaddingY = 8;
    static constexpr double historySearchPaddingX = 12;
    static constexpr double historySearchTop = 8;
    static constexpr double historyPanelRadius = 40;
    static constexpr double historyPanelTop = 16;
    static constexpr double historyReloadWidth = 256; // horizontal units
    static constexpr int historyReloadRadius = 8;     // logical pixels
    static constexpr int historyReloadPadding = 8;    // logical pixels
    static constexpr double historyReloadGap = 12;
    // The card (horizontal units for the sides, vertical for the rest).
    static constexpr double historyCardSide = 16;
    static constexpr double historyCardTop = 10;
    static constexpr double historyCardGap = 8;
    static constexpr double historyRowGap = 12; // horizontal units
    static constexpr double historyNamesGap = 2;
    static constexpr double historyPanelSide = 12; // horizontal units
    static constexpr double historyPanelPadding = 10;
    static constexpr double historyPanelGap = 4;
    static constexpr double historyPanelCorner = 8;
    static constexpr double historyDot = 8; // the recording's reachability
    static constexpr double historyRecordGap = 8;
    static constexpr double historyPlayerGap = 20; // above a recording's player
    static constexpr QRgb historyDotUnreachable = 0xFFE53935;
    static constexpr QRgb historyDotReachable = 0xFF43A047;
    // The floating call bubble.
    static constexpr double bubbleSquare = 144;
    static constexpr double bubbleCircle = 108;
    static constexpr double bubbleIcon = 32;
    static constexpr double bubbleIconLeft = 12;
    static constexpr double bubbleRingRadius = 96;
    static constexpr double bubbleRingFont = 18;
    static constexpr int bubbleRingWeight = 500;
    static constexpr double bubbleRingLetterSpacing = 8; // logical pixels
    static constexpr double bubbleRingEndDegrees = 256;  // clockwise from the top
    static constexpr double bubbleRightShift = 76;
    static constexpr double bubbleBottomFixed = 75; // logical pixels
    static constexpr double bubbleBottom = 60;
    static constexpr QRgb bubbleFill = AppColors::green;
    static constexpr QRgb bubbleIconColor = AppColors::white;
    static constexpr QRgb bubbleRingText = AppColors::black;
    static constexpr double bubbleRingOpacity = 0.6;
    static constexpr const char *callIcon = "assets/icons/call.svg";

    // The call screen.
    static constexpr double screenTop = 40;
    static constexpr double screenSide = 16; // horizontal units
    static constexpr int customerNameWeight = 500;
    static constexpr int remoteWeight = 700;
    static constexpr int statusWeight = 400;
    static constexpr double purchaseColumnGap = 12; // horizontal units
    static constexpr double controlLabelGap = 8;
    static constexpr double bubbleRingDiameter = 2 * bubbleRingRadius;
    static constexpr int sheetMaxHeightPercent = 80; // of the screen's height
    static constexpr double customerNameFont = 18;
    static constexpr double remoteFont = 34;
    static constexpr double remoteMinFont = 18;
    static constexpr double statusFont = 18;
    static constexpr double purchaseFont = 14;
    static constexpr double summaryGap = 12;
    static constexpr double controlsTop = 48;
    static constexpr double controlDiameter = 72;
    static constexpr double controlLabelFont = 14;
    static constexpr double controlColumnGap = 48;
    static constexpr double controlRowGap = 24;
    static constexpr double incomingTop = 120;
    static constexpr double sheetRadius = 20;
    static constexpr QRgb screenText = AppColors::black;
    static constexpr QRgb controlFill = 0x33000000;      // black at 20 %
    static constexpr QRgb controlHighlight = 0xFFFFFFFF; // a control that is on
    static constexpr QRgb controlIcon = AppColors::white;
    static constexpr QRgb controlIconOn = AppColors::black;
    static constexpr QRgb endFill = AppColors::red;
    static constexpr QRgb sheetFill = AppColors::white;
    static constexpr QRgb sheetScrim = 0x66000000;
    static constexpr const char *referIcon = "assets/icons/refer.svg";
    static constexpr const char *holdIcon = "assets/icons/hold.svg";
    static constexpr const char *holdOnIcon = "assets/icons/hold_black.svg";
    static constexpr const char *keypadIcon = "assets/icons/keybroad.svg";
    static constexpr const char *micOffIcon = "assets/icons/mic_off.svg";
    static constexpr const char *speakerIcon = "assets/icons/speaker.svg";
    static constexpr const char *headphonesIcon = "assets/icons/headphones.svg";
    static constexpr const char *bluetoothIcon = "assets/icons/bluetooth_audio.svg";
    static constexpr const char *callEndIcon = "assets/icons/call_end.svg";
    // The native call screen's own pictures.
    static constexpr const char *addIcon = "assets/icons/icon_add.svg";
    static constexpr const char *noteIcon = "assets/icons/icon_note.svg";
    static constexpr const char *numberKeyIcon = "assets/icons/icon_number_key.svg";
    static constexpr const char *transferPhoneIcon = "assets/icons/icon_transfer_phone.svg";
    static constexpr double transferBadge = 32;

    // The switchboard badges.
    static constexpr double badgeIcon = 24;
    static constexpr double badgeCircle = 18;
    static constexpr double badgeDots = 18;
    static constexpr double badgeHintFont = 18;
    static constexpr int badgeHintWeight = 500;
    static constexpr double badgeHintGap = 8; // between the indicator and the hint
    static constexpr QRgb badgeText = AppColors::black;
    static constexpr QRgb badgeMark = AppColors::white; // the bar of "do not disturb"
    static constexpr int badgeSpan = 2;                 // a lone status badge is two icons wide
    // The bar of "do not disturb", in parts of the circle's radius, and its corner (pixels).
    static constexpr double badgeBarLeft = 0.6;
    static constexpr double badgeBarTop = 0.15;
    static constexpr double badgeBarWidth = 1.2;
    static constexpr double badgeBarHeight = 0.3;
    static constexpr double badgeBarCorner = 1;
    // The main card: alias, status line and the indicator box in its top right corner.
    static constexpr double cardWidth = 320;
    static constexpr double cardMargin = 12;
    static constexpr double cardBottom = 8;
    static constexpr double cardPadding = 16;
    static constexpr double cardAliasFont = 38;
    static constexpr int cardAliasWeight = 700;
    static constexpr double cardAliasHeight = 38;
    static constexpr double cardStatusGap = 4;
    static constexpr double cardStatusFont = 12;
    static constexpr double cardStatusHeight = 16;
    static constexpr double cardCorner = 44;
    static constexpr double cardCornerBleed = 2; // room around the corner box when it dims
    static constexpr double cardPulseWidth = 2;
    // The card's status line and corner box while pressed.
    static constexpr double badgePressedOpacity = 0.2;
    static constexpr double handleWidth = 45;
    static constexpr double handleHeight = 5;
    static constexpr double handleGap = 32;
    static constexpr double handleRadius = 5;
    static constexpr QRgb handleColor = 0x73000000; // black at 45 %
    static constexpr double appBarAliasFont = 25;   // logical pixels
    static constexpr double appBarStatusFont = 10;  // logical pixels
    static constexpr double appBarRight = 50;       // logical pixels
    static constexpr double appBarAliasTop = 10;    // logical pixels
    static constexpr QRgb appBarAliasColor = AppColors::black;

    // The three number pads.
    static constexpr double padKeyDial = 72;
    static constexpr double padKeyInCall = 70;
    static constexpr double padKeyFont = 28;
    static constexpr double padNumberFontDial = 30;
    static constexpr double padNumberFont = 36;
    static constexpr double padGap = 12;
    static constexpr double padSide = 24; // horizontal units
    static constexpr double padIcon = 28;
    static constexpr double padSearchIcon = 38;
    static constexpr int padRepeatMs = 50;
    static constexpr int padContactSearchDelayMs = 200;
    static constexpr int padPanelWidth = 400;         // logical pixels
    static constexpr QRgb padKeyFill = 0x1A000000;    // black at 10 %
    static constexpr QRgb padDeleteIcon = 0x33000000; // black at 20 %
    static constexpr QRgb padActionFill = AppColors::green;
    static constexpr QRgb padText = AppColors::black;
    static constexpr QRgb padBarrier = 0x33000000; // black at 20 %
    static constexpr QRgb padHandle = 0xFFBDBDBD;
    static constexpr double padHandleWidth = 45;
    static constexpr double padHandleHeight = 5;
    static constexpr double padTop = 8;
    static constexpr double padBottom = 16;
    static constexpr double padColumnGap = 2 * padGap; // horizontal units

    // The phone book and the contact sheet.
    static constexpr double bookAvatar = 40;
    static constexpr double bookAvatarRing = 2;
    static constexpr double bookRowHeight = 56;
    static constexpr double bookHeaderHeight = 32;
    static constexpr double bookFont = 14;
    static constexpr double bookHeaderFont = 14;
    static constexpr double bookButton = 32;
    static constexpr double bookSide = 16;  // horizontal units
    static constexpr double sheetBand = 75; // logical pixels under the contact sheet's panel
    static constexpr double sheetAliasFont = 22;
    static constexpr double contactSheetSide = 12; // horizontal units
    static constexpr double contactSheetTop = 8;
    static constexpr double contactSheetBottom = 12;
    static constexpr double contactSheetGap = 8;
    static constexpr int contactNameLines = 2;
    static constexpr int contactNameSlack = 2; // logical pixels below the second line
    static constexpr double contactDeviceIcon = 24;
    static constexpr QRgb bookOnline = AppColors::green;
    static constexpr QRgb bookBusy = AppColors::red;
    static constexpr QRgb bookOffline = AppColors::greyBorder;
    static constexpr QRgb bookOwnName = AppColors::brand;
    static constexpr QRgb bookHeaderFill = 0xFFF5F5F5;
    static constexpr QRgb bookCardFill = 0xFFF2F2F2;
    static constexpr QRgb bookGroupText = 0xFF757575;
    static constexpr QRgb bookAliasText = AppColors::red;
    static constexpr QRgb bookCallFill = AppColors::green;
    static constexpr QRgb bookChatFill = AppColors::brand;
    static constexpr QRgb bookShimmer = 0xFFE0E0E0;
    // The ring of a presence: 0 and 1 online, 8 busy, any other offline.
    static constexpr QRgb presenceColor(qint64 statusId)
    {
        return statusId == 0 || statusId == 1 ? bookOnline : statusId == 8 ? bookBusy : bookOffline;
    }
    static constexpr const char *searchContactIcon = "assets/icons/icon_search_contact.svg";
    static constexpr const char *deskPhoneIcon = "assets/icons/phone-office-solid.svg";
    static constexpr const char *computerIcon = "assets/icons/pc.svg";

    // The call-settings and forwarding sheets.
    static constexpr double settingSide = 20; // horizontal units
    static constexpr double settingGap = 16;
    static constexpr double settingTitleFont = 18;
    static constexpr double settingLabelFont = 15;
    static constexpr double settingFieldHeight = 44;
    static constexpr double settingButtonHeight = 48;
    static constexpr double settingRadius = 12;
    static constexpr double settingSwitchWidth = 46;
    static constexpr double settingSwitchHeight = 26;
    static constexpr double settingHalfGap = settingGap / 2;
    static constexpr double settingFieldPadding = 12; // horizontal units
    static constexpr QRgb settingSwitchOn = AppColors::brand;
    static constexpr QRgb settingSwitchOff = AppColors::greyBorder;
    static constexpr QRgb settingButtonFill = AppColors::white;
    static constexpr QRgb settingButtonBorder = 0x1F000000;
    static constexpr QRgb settingUpdateFill = AppColors::brand;
    static constexpr QRgb settingUpdateDisabled = 0x80FF8A4B; // brand orange at 50 %
    static constexpr QRgb settingText = AppColors::black;
    static constexpr QRgb settingHint = AppColors::fieldHint;

    // The call rating page.
    static constexpr double ratingQuestionFont = 22;
    static constexpr double ratingChoiceIcon = 64;
    static constexpr double ratingChoiceFont = 16;
    static constexpr double ratingChoiceGap = 48; // horizontal units
    static constexpr double ratingCloseSize = 48;
    static constexpr double ratingCloseBottom = 40;
    static constexpr double ratingChoicesTop = 32; // logical pixels
    static constexpr int ratingCloseFont = 28;     // logical pixels
    static constexpr int ratingCloseDelayMs = 800;
    static constexpr QRgb ratingBackground = AppColors::black;
    static constexpr QRgb ratingText = AppColors::white;
    static constexpr const char *likeIcon = "assets/icons/like.png";
    static constexpr const char *dislikeIcon = "assets/icons/dislike.png";

    // The customer panel of the call screens and its order tabs.
    static constexpr double panelSide = 16; // horizontal units
    static constexpr double panelGap = 16;
    static constexpr double panelPadding = 12;
    static constexpr double panelRadius = 16;
    static constexpr double panelHeadingFont = 16;
    static constexpr double panelFont = 13;
    static constexpr double panelRowHeight = 36;
    static constexpr double panelArrow = 24;
    static constexpr double panelChipHeight = 44;
    static constexpr double panelChipRadius = 20;
    static constexpr double panelChipFont = 11;
    static constexpr double panelCartButton = 56;
    static constexpr double panelCardGap = 8;
    static constexpr double panelCardRadius = 10;
    static constexpr double panelTitleBarHeight = 56;
    static constexpr double panelTitleFont = 18;
    static constexpr int panelBackGlyph = 24; // logical pixels
    static constexpr int panelAnimationMs = 300;
    static constexpr int panelSkuRowLimit = 10;
    static constexpr int panelLatestLineLimit = 3;
    static constexpr QRgb panelBackground = 0xFFFFF3EC;
    static constexpr QRgb panelBox = AppColors::brand;
    static constexpr QRgb panelCard = AppColors::white;
    static constexpr QRgb panelLightCard = 0xFFFFF8F3;
    static constexpr QRgb panelEmptyBox = 0xFFE0E0E0;
    static constexpr QRgb panelExpanded = 0xFFF2F2F2;
    static constexpr QRgb panelDarkRed = AppColors::fieldAccent;
    static constexpr QRgb panelStruck = 0xFF9E9E9E;
    static constexpr QRgb panelChipSelected = 0xFFFFC64B;
    static constexpr QRgb panelChip = AppColors::brand;
    static constexpr QRgb panelHeadingText = AppColors::white;
    static constexpr QRgb panelText = AppColors::black;
    static constexpr QRgb panelDivider = AppColors::cardDivider;
    static constexpr const char *panelBackgroundImage = "assets/images/background_cs.png";
};

} // namespace zara::calling
