#pragma once

#include "ui/theme/app_colors.h"
#include "ui/theme/css_length.h"

#include <QMargins>
#include <QSize>
#include <QString>
#include <QtGlobal>

namespace zara::chatting {

// Looks of the chat screens and the shared chat controls. Sizes are design units passed through
// the caller's vertical scale unless noted; "logical pixels" are not scaled.
struct ChattingStyle final
{
    // Message bodies.
    static constexpr double bodyFont = 14;
    static constexpr double bodyLineHeight = 1.6;
    static constexpr double labelTopGap = 4;
    static constexpr double labelOpacity = 0.6;
    static constexpr int htmlCollapsedHeight = 230; // logical pixels, never scaled
    static constexpr double textMaxWidthShare = 0.72;
    static constexpr double emptyMarkdownFont = 12;
    static constexpr double markdownTimeFont = 13; // the chip's size is horizontal
    static constexpr int markdownTimeWeight = 300;
    static constexpr double markdownMaxWidthShare = 0.6;
    static constexpr double markdownRadius = 8;
    static constexpr double markdownCopyIcon = 20;
    static constexpr double copiedToastIcon = 24;
    static constexpr double markdownPadding = 8;
    static constexpr double markdownLetterSpacing = -0.2; // logical pixels
    static constexpr QRgb accentOrange = AppColors::brand;
    static constexpr QRgb warningRed = 0xFF9B1C1C;
    static constexpr QRgb markdownFrame = 0x99FF8A4B; // the accent orange at 60 %
    static constexpr int markdownBorder = 1;          // logical pixels
    static constexpr QRgb markdownText = 0xFF4B4B4B;
    static constexpr QRgb codeBackground = 0xFFEEEEEE; // light grey
    static constexpr QRgb panel = AppColors::white;
    static constexpr QRgb text = AppColors::black;
    static constexpr QRgb mutedText = 0x99000000; // black at 60 %

    // Message bubbles of both conversations.
    static constexpr QRgb bubbleOwnFill = 0xFFE5F1FF;
    static constexpr QRgb bubbleOtherFill = AppColors::white;
    static constexpr QRgb bubbleOwnHighlight = 0xFFFFDAB6;
    static constexpr QRgb bubbleOtherHighlight = 0xFFF2F2F2;
    static constexpr QRgb bubbleOwnHighlightBorder = 0xFFEDA863;
    static constexpr QRgb bubbleOtherHighlightBorder = 0xFFE0E0E0;
    static constexpr QRgb socialBubbleFailedBorder = 0xFFFF0000;
    static constexpr QRgb bubbleProgress = AppColors::brand;
    static constexpr QRgb internalBubbleRed = 0xFFE53935; // failure texts and the failed border
    static constexpr QRgb internalBubbleLink = 0xFF1E88E5;

    // Conversation rows.
    static constexpr double rowPadding = 8;
    static constexpr double rowGap = 8;
    static constexpr double avatar = 60;
    static constexpr double nameFont = 18;
    static constexpr double secondaryFont = 14;
    static constexpr double customerFont = 12;
    static constexpr double badge = 16;
    static constexpr double badgeFont = 10;
    static constexpr double thumb = 20;
    static constexpr QRgb oaName = 0xFF64B5F6; // a lighter blue
    static constexpr QRgb customerName = 0xFF2E7D32;
    static constexpr QRgb customerLabel = 0xFFEEEEEE;
    static constexpr QRgb greyText = 0xFF757575;
    static constexpr QRgb socialBadge = AppColors::red;
    static constexpr QRgb internalBadge = 0xFFFF4D4D;
    static constexpr QRgb badgeText = AppColors::white;
    static constexpr QRgb rowHover = AppColors::hoverShade;

    // The message menu (logical pixels).
    static constexpr int menuEntryHeight = 48;
    static constexpr int menuWidth = 200;
    static constexpr int menuRightMargin = 8;
    static constexpr int menuBottomMargin = 100;
    static constexpr int menuIcon = 20;
    static constexpr int menuIconGap = 8;
    static constexpr QRgb menuFill = AppColors::white;
    static constexpr QRgb menuText = AppColors::black;
    static constexpr QRgb menuHover = 0x14000000;
    static constexpr int menuPadding = 12;

    // The popup action (logical pixels).
    static constexpr int popupRadius = 20;
    static constexpr int popupIcon = 28;
    static constexpr int popupLabelFont = 14;
    static constexpr QRgb popupDanger = AppColors::red;

    // The drop zone.
    static constexpr QRgb dropOverlay = 0xF2FFFFFF; // pale, nearly opaque
    static constexpr QRgb dropTitle = 0xFF1976D2;
    static constexpr double dropTitleFont = 28;
    static constexpr double dropHintFont = 16;
    static constexpr int dropBarMs = 3000;
    static constexpr QRgb dropBarFill = AppColors::red;
    static constexpr QRgb dropBarText = AppColors::white;
    static constexpr double dropBarFont = 14;
    static constexpr int dropBarPadding = 12; // logical pixels
    static constexpr int dropBarGap = 1;

    // The reaction chip (emoji and gaps horizontal, fonts and radius vertical).
    static constexpr QRgb reactionFill = 0xE6FFFFFF; // translucent white
    static constexpr QRgb reactionShadow = 0x33000000;
    static constexpr double reactionRadius = 12;
    static constexpr double reactionSide = 4;
    static constexpr double reactionEmojiFont = 15;
    static constexpr double reactionEmojiSide = 2;
    static constexpr double reactionTotalFont = 12;
    static constexpr QRgb reactionTotal = 0xFF424242; // dark grey
    static constexpr const char *emojiFamily = "Noto Color Emoji";

    // The loading rows (units of the list's first scale).
    static constexpr double shimmerRight = 16;
    static constexpr double shimmerBar = 16;
    static constexpr int shimmerPeriodMs = 1500;
    static constexpr QRgb shimmerBase = 0xFFF2F2F2;
    static constexpr QRgb shimmerBand = AppColors::white;

    // The message composer.
    static constexpr double composerIcon = 28;        // media, arrow, action and delete buttons
    static constexpr double composerActionSmall = 24; // the action button's size before it grows
    static constexpr double composerActionGap = 16;   // horizontal units beside the action icon
    static constexpr double composerBoxRadius = 10;
    static constexpr double composerFieldMin = 20;
    static constexpr double composerFieldMax = 120;
    static constexpr double composerFont = 16;
    static constexpr double composerPasteIcon = 24;
    static constexpr double composerPasteGap = 4; // horizontal units
    static constexpr double composerRowGap = 8;   // horizontal units between the row's items
    static constexpr double composerPadding = 8;
    static constexpr double previewTile = 100; // horizontal units wide, vertical units high
    static constexpr double previewGap = 8;    // horizontal across, vertical between lines
    static constexpr double previewRemove = 20;
    static constexpr double previewEdit = 16;
    static constexpr double previewRadius = 8;
    static constexpr QRgb composerBoxFill = AppColors::fieldFill;
    static constexpr QRgb composerBackground = AppColors::white;
    static constexpr QRgb composerText = AppColors::black;
    static constexpr QRgb composerHint = AppColors::fieldHint;
    static constexpr QRgb composerIconColour = AppColors::slate;
    static constexpr QRgb previewRemoveGlyph = AppColors::red;
    static constexpr QRgb previewRemoveFill = AppColors::white;
    static constexpr QRgb previewEditGlyph = AppColors::white;
    static constexpr QRgb previewEditFill = 0xCC39444C; // the slate at 80 %
    static constexpr const char *attachIcon = "assets/icons/composer_attach.svg";
    static constexpr const char *videoIcon = "assets/icons/composer_video.svg";
    static constexpr const char *imageIcon = "assets/icons/composer_image.svg";
    static constexpr const char *rightIcon = "assets/icons/composer_right.svg";
    static constexpr const char *sendIcon = "assets/icons/composer_send.svg";
    static constexpr const char *microphoneIcon = "assets/icons/composer_microphone.svg";
    static constexpr const char *trashIcon = "assets/icons/composer_trash.svg";
    static constexpr const char *clipboardIcon = "assets/icons/composer_clipboard.svg";
    static constexpr const char *photoClipboardIcon = "assets/icons/composer_photo_clipboard.svg";

    // The pasted picture address sheet.
    static constexpr double urlSheetCorner = 10;
    static constexpr double urlPreviewSide = 24; // horizontal units
    static constexpr double urlPreviewGap = 16;
    static constexpr double urlPreviewRadius = 24;
    static constexpr double urlPreviewMin = 200;
    static constexpr double urlPreviewMax = 300;
    static constexpr double urlPanelCorner = 40;
    static constexpr double urlPanelSide = 24; // horizontal units
    static constexpr double urlPanelTop = 24;
    static constexpr double urlPanelBottom = 20;
    static constexpr int urlPanelBottomExtra = 75; // logical pixels
    static constexpr double urlEditGap = 12;
    static constexpr QRgb urlSheetFill = AppColors::white;
    static constexpr QRgb urlEditBorder = AppColors::black;

    // Internal conversation items (`v` vertical, `h` horizontal units; ints are logical pixels).
    static constexpr QRgb internalShadow = 0x5A9E9E9E; // grey under the bubble, a pixel down
    static constexpr double statusGapInRun = 4;        // v, under a message its sender continues
    static constexpr double statusGapAfterRun = 16;    // v
    static constexpr QMargins systemLabelPadding{8, 2, 8, 2};
    static constexpr double updatedNoticeBottom = 12; // v
    static constexpr double ownBubbleRight = 10;      // h
    static constexpr double itemGapBelow = 10;        // v
    static constexpr double systemGapBelow = 8;       // v
    static constexpr QRgb dateChipFill = 0x33000000;  // black at 20 %
    static constexpr int dateChipRadius = 16;
    static constexpr QMargins dateChipPadding{10, 3, 10, 3};
    static constexpr double dateChipGap = 12;  // v, above and below
    static constexpr double avatarGap = 8;     // v
    static constexpr double senderChipGap = 4; // v
    static constexpr int reactionOverlap = 10; // the reactions row rides up the bubble
    static constexpr int reactionOverlapAttachment = 4;
    static constexpr double bodyTopGap = 2;            // v
    static constexpr double senderNameSide = 16;       // h
    static constexpr double senderNameTop = 8;         // v
    static constexpr double contentSide = 12;          // h
    static constexpr double contentBottom = 4;         // v
    static constexpr double quoteSide = 12;            // h
    static constexpr double quoteTop = 8;              // h
    static constexpr QRgb quoteBarOwn = 0xB2FF9800;    // orange at 70 %
    static constexpr double quoteBarRadius = 4;        // v
    static constexpr double quoteBarWidth = 4;         // h
    static constexpr double quoteBarHeight = 58;       // v
    static constexpr QRgb quoteFillOwn = 0x66FFFFFF;   // white at 40 %
    static constexpr QRgb quoteFillOther = 0x33808080; // grey at 20 %
    static constexpr double quotePaddingH = 8;
    static constexpr double quotePaddingV = 6;
    static constexpr double quoteGap = 10;    // h
    static constexpr double quoteThumb = 32;  // h
    static constexpr double quoteTextGap = 2; // v
    static constexpr QMargins emptyBodyPadding{10, 10, 10, 10};
    static constexpr double footnoteGap = 2;        // v, above "edited" and "forwarded"
    static constexpr double timePadding = 4;        // v
    static constexpr double pictureMinWidth = 160;  // h
    static constexpr double pictureMinHeight = 120; // v
    static constexpr double pictureMaxHeight = 600; // v
    static constexpr QRgb videoTileFill = 0x339E9E9E;
    static constexpr double videoTileRadius = 8; // v
    static constexpr double videoMinWidth = 160; // h
    static constexpr double videoMaxWidth = 300; // h
    static constexpr int videoWindowShare = 3;   // a third of the window between those
    static constexpr double videoHeight = 180;   // v
    static constexpr double fileRowPadding = 8;
    static constexpr int fileRowGap = 8;
    static constexpr QRgb fileIconFill = 0xFF5C7CFA;
    static constexpr int fileIconRadius = 6;
    static constexpr int fileIcon = 35;
    static constexpr int fileNameWindowShare = 2;     // half the window at most
    static constexpr QRgb uploadOverlay = 0x80000000; // black at 50 %
    static constexpr int reactionRowGap = 2;
    static constexpr double likeSize = 22; // v

    // Social conversation items (`sx` horizontal, `sy` vertical units; ints are logical pixels).
    static constexpr QRgb socialShadow = 0x80808080; // grey at 50 %, a pixel down
    static constexpr int uploadRing = 34;
    static constexpr int uploadRingFont = 10;
    static constexpr int pillRadius = 8; // the sender and time pills beside media
    static constexpr int pillPaddingV = 2;
    static constexpr int pillPaddingH = 8;
    static constexpr double pillGap = 4; // sy
    static constexpr const char *socialDateChipFill = "rgba(0,0,0,0.2)";
    static constexpr int socialDateChipRadius = 12;
    static constexpr int socialDateChipPaddingV = 2;
    static constexpr int socialDateChipPaddingH = 10;
    static constexpr double noticeWidth = 300;  // sy
    static constexpr double noticeTop = 5;      // sy
    static constexpr double noticeBottom = 8;   // sy
    static constexpr double pendingGap = 2;     // sy, below a message still sending or failed
    static constexpr double socialRowSide = 16; // sx
    static constexpr double mediaMaxWidthShare = 0.6;
    static constexpr int contentWindowShare = 3; // content and quotes: a third of the window
    static constexpr double bubbleTextSide = 16; // sx
    static constexpr double timeBottom = 8;      // sy
    static constexpr QMargins socialQuotePadding{8, 8, 8, 8};
    static constexpr double socialQuoteGap = 8; // sx
    static constexpr double textTopGap = 8;     // sy, text under no name
    static constexpr double failedRowSide = 16;
    static constexpr double failedRowPaddingV = 12;
    static constexpr double failedRowGap = 4;
    static constexpr QSize pictureFallbackMin{120, 90};
    static constexpr double linkRowTop = 8;                   // sy
    static constexpr double linkRowBottom = 4;                // sy
    static constexpr double linkRowGap = 4;                   // sx
    static constexpr double videoAspect = 1.7777777777777777; // 16:9

    // The social conversation page (`m_sx` horizontal, `m_sy` vertical units; ints logical pixels).
    static constexpr QRgb socialHeaderFill = 0xFFF3F4F6; // the pale fill
    static constexpr double socialHeaderHeight = 80;
    static constexpr double socialHeaderSide = 16;
    static constexpr double socialHeaderPaddingV = 8;
    static constexpr double socialHeaderGap = 10;
    static constexpr double socialHeaderTextGap = 4;
    static constexpr QRgb socialAreaFill = 0xFFEEF2F7;
    static constexpr int dateFloatRadius = 10; // the date floating over the list
    static constexpr int dateFloatPaddingV = 2;
    static constexpr int dateFloatPaddingH = 10;
    static constexpr int scrollDownSize = 40; // round
    static constexpr int scrollDownFont = 20;
    static constexpr double replyStripSide = 16;
    static constexpr double replyStripPaddingV = 6;
    static constexpr int replyTextGap = 2;
    static constexpr QSize replyThumb{32, 32};
    static constexpr double bannerSide = 16;
    static constexpr double bannerPaddingV = 8;
    static constexpr int bannerMaxLines = 2;
    static constexpr int bannerExtra = 2;
    static constexpr double phonesMaxWidth = 150;
    static constexpr double phonesHeight = 20; // at least this many logical pixels
    static constexpr QRgb phonesBorder = 0xFF333333;
    static constexpr int phonesFont = 12;
    static constexpr int phonesPaddingH = 4;
    static constexpr double headerIcon = 32;
    static constexpr QRgb znsIcon = 0xFF1565C0;
    static constexpr int headerMenuFont = 22;
    static constexpr int reloadRadius = 6;
    static constexpr int reloadPaddingV = 6;
    static constexpr int reloadPaddingH = 16;
    static constexpr int loadingFont = 20;
    static constexpr int loadingPadding = 6;
    static constexpr QRgb quotaOkFill = 0xFFDCF6E8;
    static constexpr QRgb quotaOkBorder = 0xFFCBF2DD;
    static constexpr QRgb quotaOkText = 0xFF317E54;
    static constexpr QRgb quotaOutFill = 0xFFFDDCDC;
    static constexpr QRgb quotaOutBorder = 0xFFFBCACA;
    static constexpr QRgb quotaOutText = 0xFF842029;

    // A colour as a style sheet value ("#RRGGBB"; opaque colours only).
    static QString hex(QRgb c) { return QColor::fromRgba(c).name().toUpper(); }

    // Shared by several chat screens.
    static constexpr QRgb divider = 0xFFE0E0E0;         // rules between rows and around banners
    static constexpr QRgb alertRed = internalBubbleRed; // alarms: @all, mention badge, remove hints
    static constexpr QRgb placeholderGrey = 0xFF9E9E9E;
    static constexpr QRgb actionRed = AppColors::danger; // pin marks, bins and the delete action
    static constexpr QRgb mentionBlue = 0xFF2196F3;      // mentions picked out in pinned texts
    static constexpr QRgb emptyInk = 0x66000000;         // black at 40 %, empty values

    // The video thumbnail of social conversations (logical pixels).
    static constexpr int videoRingPen = 2;
    static constexpr double videoThumbRadius = 8;
    static constexpr QRgb videoThumbDim = 0x42000000; // black at 26 %
    static constexpr QRgb videoPlayMark = 0xB2FFFFFF; // white at 70 %

    // The mention picker (`sy` units).
    static constexpr double mentionRowHeight = 50;
    static constexpr double mentionRowSide = 12;
    static constexpr double mentionRowGap = 10;
    static constexpr double mentionIcon = 30; // round

    // The emoji card and the reactions sheet (logical pixels).
    static constexpr int emojiCardRadius = 14;
    static constexpr int emojiCardBlur = 16;
    static constexpr QRgb emojiCardShadow = 0x32000000;
    static constexpr QMargins emojiCardPadding{10, 8, 10, 8};
    static constexpr int emojiCardGap = 6;
    static constexpr int reactionTabPaddingV = 6;
    static constexpr int reactionTabPaddingH = 12;
    static constexpr QMargins memberReactPadding{16, 8, 16, 8};
    static constexpr int memberReactGap = 2;

    // The reply and edit banners over the composer (`sy` units; ints logical pixels).
    static constexpr double composerBannerSide = 12;
    static constexpr double composerBannerPaddingV = 8;
    static constexpr double composerBannerGap = 8;
    static constexpr int composerBannerTextGap = 2;

    static constexpr QRgb lineGrey = 0xFFE5E7EB;     // thin rules on cards and sheets
    static constexpr QRgb paleFill = 0xFFF3F4F6;     // pale grey panels, fields and hover
    static constexpr QRgb disabledGrey = 0xFF9CA3AF; // disabled buttons

    // The social conversation's toolbar and its menus (`m_sx`/`m_sy` units; ints logical pixels).
    static constexpr double toolbarSide = 8;
    static constexpr double toolbarPaddingV = 6;
    static constexpr int toolbarMenuRadius = 20;
    static constexpr int toolbarMenuPaddingV = 10;
    static constexpr int toolbarMenuItemHeight = 48;
    static constexpr int toolbarMenuItemLeft = 12;
    static constexpr int toolbarMenuItemRight = 20;
    static constexpr int toolbarMenuFont = 14;
    static constexpr QSizeF toolbarMenuIcon{21, 21};
    static constexpr int toolbarMenuExtraWidth = 32;
    static QString toolbarMenuSheet()
    {
        return QStringLiteral("QMenu { background: white; border: 1px solid %1; "
                              "border-radius: %2; "
                              "padding: %3 0; } QMenu::item { min-height: %4; "
                              "padding: 0 %5 0 %6; "
                              "color: black; font-size: %7; } QMenu::item:selected "
                              "{ background: "
                              "%8; } QMenu::icon { padding-left: %6; }")
            .arg(hex(divider), cssPx(toolbarMenuRadius), cssPx(toolbarMenuPaddingV),
                 cssPx(toolbarMenuItemHeight), cssPx(toolbarMenuItemRight),
                 cssPx(toolbarMenuItemLeft), cssPx(toolbarMenuFont), hex(paleFill));
    }

    // The action pages: notes, linking a customer, handing a chat over
    // (`m_sx`/`m_sy` units; ints logical pixels).
    static constexpr double actionBarHeight = 70; // m_sx
    static constexpr double actionBarSide = 12;
    static constexpr int actionBackFont = 34;
    static constexpr double actionBodySide = 16;
    static constexpr double actionBodyTop = 8;
    static constexpr double actionBodyGap = 16; // between cards and below the last
    static constexpr int searchBoxRadius = 11;  // the search box and the confirm dialog's field
    static constexpr double searchBoxLeft = 12;
    static constexpr double searchBoxRight = 8;
    static constexpr int searchFont = 14;
    static constexpr int actionCardRadius = 20;
    static constexpr int loadingSpinner = 36;
    static constexpr int moreSpinner = 24;
    static constexpr double tableCardPadding = 12;
    static constexpr double noteCardPadding = 16; // also between the card's parts
    static constexpr int noteFieldLines = 5;
    static constexpr int noteFieldExtra = 20;
    static constexpr int noteRadius = 8;
    static constexpr int noteFieldPadding = 4;
    static constexpr QSize noteButtonMin{110, 38};
    static constexpr QRgb saveGreen = 0xFF16A34A;
    static constexpr int noteBottomRoom = 80;
    static constexpr int noteEmptyHeight = 40;
    static constexpr int noteRowGap = 4;
    static constexpr QSize noteArrow{24, 24};
    static constexpr QMargins noteFullPadding{8, 8, 8, 8};
    static constexpr double customerEmptyHeight = 650;
    static constexpr int customerRowSide = 4;
    static constexpr double customerRowPaddingV = 10;
    static constexpr QSize forwardIcon{12, 15};
    static constexpr double userEmptyHeight = 60;
    static constexpr double userRowPaddingV = 8;
    static constexpr QRgb onlineGreen = 0xFF22C55E;
    static constexpr QRgb emailGrey = 0xFF6B7280;

    // The confirm dialog of the chat actions (logical pixels).
    static constexpr QMargins confirmPadding{24, 20, 24, 12};
    static constexpr int confirmMinWidth = 320;
    static constexpr int confirmFieldHeight = 40;
    static constexpr int confirmFieldPaddingH = 10;
    static constexpr int confirmFieldGap = 12;
    static constexpr int confirmButtonsGap = 16;
    static constexpr int confirmButtonFont = 15;
    static constexpr int confirmButtonPaddingV = 6;
    static constexpr int confirmButtonPaddingH = 12;

    // The social conversation list (logical pixels unless noted).
    static constexpr int formTabRadius = 8;
    static constexpr int formTabPaddingV = 6;
    static constexpr int formTabPaddingH = 12;
    static constexpr int formTabFont = 16;
    static constexpr QRgb formTabChecked = 0xFFEDA863; // the current form's chip
    static constexpr QMargins formsRowPadding{4, 4, 4, 4};
    static constexpr int formsRowGap = 4;
    static constexpr int formsRowHeight = 45;
    static constexpr int conversationDividerIndent = 75; // past the avatar
    static constexpr int groupChipLift = 75;             // the group chip above the list's bottom
    static constexpr double searchRowGap = 4;            // m_sy
    static constexpr QMargins groupChipPadding{14, 8, 10, 8};
    static constexpr int groupChipGap = 8;
    static constexpr int groupCounterRadius = 8;
    static constexpr int groupCounterPaddingH = 8;
    static constexpr int groupChipWindowShare = 2; // half the window at most

    // The filter sheet of social conversations and the bottom sheets' common frame.
    static constexpr QRgb groupBoxFill = 0xFFF0F0F0;
    static constexpr int groupBoxRadius = 6;
    static constexpr int groupBoxPaddingV = 6;
    static constexpr int groupBoxPaddingH = 8;
    static constexpr QRgb lightBorder = 0xFFDDDDDD;
    static constexpr double sheetSide = 16; // m_sx
    static constexpr int sheetHandleTop = 8;
    static constexpr double sheetBottom = 16;    // m_sy
    static constexpr double filterSheetGap = 12; // m_sy
    static constexpr QSize sheetHandle{45, 5};
    static constexpr QRgb sheetHandleFill = 0xFF424242;
    static constexpr int sheetHandleRadius = 2;
    static constexpr int sheetMaxWidth = 560;
    static constexpr double filterSheetHeightShare = 0.72;
    static constexpr int filterSheetMinHeight = 120;
    static constexpr int filterSheetTopRoom = 96;
    static constexpr int groupListMaxHeight = 150;

    // The pinned messages: the bar over the conversation and the sheet listing
    // them (`sx`/`sy` units; ints logical pixels).
    static constexpr double pinnedBarSide = 16;
    static constexpr double pinnedBarTop = 10;
    static constexpr double pinnedBarBottom = 6;
    static constexpr int pinnedBarRadius = 12;
    static constexpr int pinnedBarBlur = 12;
    static constexpr QRgb pinnedBarShadow = 0x28000000;
    static constexpr double pinnedCardLeft = 12;
    static constexpr double pinnedCardRight = 8;
    static constexpr double pinnedCardPaddingV = 8;
    static constexpr double pinnedCardGap = 10;
    static constexpr double pinIcon = 22;
    static constexpr double pinTextGap = 4;
    static constexpr double pinSheetMinHeight = 420;
    static constexpr int sheetCorner = 16; // the upper corners of the chat sheets
    static constexpr double pinSheetTop = 8;
    static constexpr double pinSheetGap = 8;
    static constexpr double pinHandleWidth = 40;
    static constexpr double pinHandleHeight = 4;
    static constexpr double pinTitleGap = 8;
    static constexpr int pinCardRadius = 10;
    static constexpr double pinCardSide = 12;
    static constexpr double pinCardPaddingV = 10;
    static constexpr double pinContentGap = 8;
    static constexpr QSizeF pinFileIcon{30, 30};

    // The internal conversations: list, page, header and sheets (`m_sx`/`m_sy`
    // units; ints logical pixels).
    static constexpr QRgb internalBackground = 0xFFF2F2F2; // behind the panes and sheets
    static constexpr QRgb splitterLine = 0xFFC8C8C8;       // the splitter handle's middle line
    static constexpr double listPaneTop = 8;
    static constexpr int createButton = 48; // round
    static constexpr int createButtonFont = 24;
    static constexpr int progressRowHeight = 40;
    static constexpr double detailHeaderHeight = 100;
    static constexpr double detailHeaderMax = 64; // logical pixels at most
    static constexpr double detailHeaderSide = 12;
    static constexpr double detailHeaderGap = 10;
    static constexpr int detailTitleGap = 2;
    static constexpr int memberCountFont = 14;
    static constexpr QRgb memberCountText = 0xFF555555;
    static constexpr int callButton = 40; // round
    static constexpr int callButtonBorder = 2;
    static constexpr QRgb callGreen = 0xFF2EB82E;
    static constexpr QRgb messageAreaFill = 0xFFF5F5F5;
    static constexpr int mentionBadge = 30; // round
    static constexpr int mentionBadgeFont = 16;
    static constexpr int reloadWidth = 256;
    static constexpr QRgb highlightedItem = 0xFFD6EBFF; // the message a jump lands on
    static QString highlightedItemSheet()
    {
        return QStringLiteral("zara--chatting--InternalChatItem { background: %1; }")
            .arg(hex(highlightedItem));
    }
    static constexpr int actionSheetCorner = 20;
    static constexpr double actionSheetPadding = 24;
    static constexpr int dateFloatFont = 12;
    static constexpr QMargins internalDateFloatPadding{12, 5, 12, 5};
    static constexpr QRgb internalDateFloatFill = 0x4D000000; // black at 30 %
    static constexpr int jumpFont = 18;
    static constexpr int jumpSize = 36; // round
    static constexpr int internalDateFloatTop = 8;
    static constexpr int internalDateFloatRadius = 16;
    static constexpr double createSheetTop = 8;
    static constexpr double createSheetGap = 10;
    static constexpr QRgb createHandleFill = 0x73000000;
    static constexpr QRgb avatarPickerFill = 0xFFE4E4E4;
    static constexpr int createSheetHeight = 640;
    static constexpr QRgb updateSheetFill = 0xFF2F3B52;
    static constexpr double updateSheetTop = 16;
    static constexpr double memberPanelHeight = 850;
    static constexpr int memberPanelMax = 480;
    static constexpr double memberPanelTop = 16;

    // The forward page (logical pixels).
    static constexpr int forwardTop = 40;
    static constexpr int forwardSide = 16;
    static constexpr int forwardGap = 8;
    static constexpr int forwardRuleIndent = 59; // past the avatar
    static constexpr double forwardButtonAway =
        175;                                    // the create button's slide when a row is marked
    static constexpr int searchFieldRadius = 8; // search fields and outlined buttons of sheets
    static constexpr int searchFieldPadding = 8;

    // A colleague's details (`m_sx`/`m_sy` units).
    static constexpr double userNamesGap = 4;
    static constexpr double userButtonsGap = 24;
    static constexpr double userShimmerBar = 16;
    static constexpr double userFieldBottom = 12;
    static constexpr double userFieldGap = 4;
    static constexpr double userSectionCorner = 16;
    static constexpr double userLeadersGap = 8;
    static constexpr double userLeaderGap = 12;
    static constexpr double userStripHeight = 100;
    static constexpr double userAvatar = 100;
    static constexpr double userLeaderAvatar = 48;
    static constexpr double userPadding = 16;
    static constexpr double userValueFont = 14;
    static constexpr double userLabelFont = 12;
    static constexpr double userTitleFont = 20;
    static constexpr double userEndBlank = 75;
    static constexpr double userHeaderTop = 8;
    static constexpr double userHeaderGap = 16;
    static constexpr double userButtonSlide = 80; // how far the header's buttons slide down

    // The internal conversation's info page (`sx`/`sy` units; ints logical pixels).
    static constexpr double infoTop = 16;
    static constexpr double infoGap = 6;
    static constexpr double infoSide = 16;
    static constexpr double infoMembersGap = 8;
    static constexpr int infoMembersBottom = 75; // room for the floating button
    static constexpr double infoMemberGap = 12;
    static constexpr double pictureBadgeIconShare = 0.6;    // of the badge's diameter
    static constexpr double pictureBadgePaddingShare = 0.2; // of the badge's diameter

    // Smaller parts: list rows, the welcome, loading bars, system lines, markdown header.
    static constexpr double cardLineGap = 2;  // sy, between a conversation card's lines
    static constexpr double cardThirdGap = 4; // sx, in the card's last line
    static constexpr int nameMaxLines = 2;
    static constexpr double customerLabelSide = 4;
    static constexpr double customerLabelPaddingV = 1;
    static constexpr double welcomeLogo = 200; // sx
    static constexpr int welcomeLogoFont = 40;
    static constexpr double shimmerFirstShare = 0.6;  // of the row's room
    static constexpr double shimmerSecondShare = 0.4; // of the row's room
    static constexpr double systemLineGap = 4;        // sx, between a system line's time and text
    static constexpr double markdownHeaderPaddingV = 4;
    static constexpr double markdownChipSide = 4;
    static constexpr double reactionBlurShare = 0.5; // of the chip's radius

    // The social panel on the home page (vertical units).
    static constexpr double homePanelSide = 16; // when beside another pane
    static constexpr double homePanelTop = 10;
    static constexpr double homePanelRadius = 20;
};

} // namespace zara::chatting
