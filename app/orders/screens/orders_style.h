#pragma once

#include "ui/theme/app_colors.h"

#include <QtGlobal>

namespace zara::orders {

// Looks of the purchase-history screens (sizes in vertical relative units unless noted).
struct OrdersStyle final
{
    static constexpr double titleBarHeight = 56;
    static constexpr double titleFont = 18;
    static constexpr double side = 16; // horizontal units
    static constexpr double searchRowHeight = 60;
    static constexpr double searchFieldRadius = 11;
    static constexpr double searchButtonRadius = 8;
    static constexpr double searchButton = 44;
    static constexpr double fieldFont = 15;
    static constexpr double panelRadius = 20;
    static constexpr double detailPanelTop = 70;
    static constexpr double detailPanelHeight = 600;
    static constexpr double headerFont = 15;
    static constexpr double rowFont = 16;
    static constexpr double lineFont = 13; // the lines of a purchase
    static constexpr double noDataFont = 18;
    static constexpr double rowHeight = 48;
    static constexpr double dividerThickness = 0.5;
    static constexpr double bottomGap = 30;
    static constexpr double rowPaddingX = 8; // a purchase row, left and right
    static constexpr double infoWidth = 24;  // a purchase row's info mark
    static constexpr double infoIcon = 20;
    static constexpr double searchIcon = 24;
    static constexpr double bodyPaddingY = 12; // the search page's body
    static constexpr double bodyGap = 8;
    static constexpr double panelPadding = 12;   // logical pixels, inside a white panel
    static constexpr double lineRowPaddingY = 8; // logical pixels, a purchase's detail line
    static constexpr double lineRowGap = 4;      // logical pixels
    static constexpr int fieldPaddingX = 10;     // logical pixels, inside the search field
    static constexpr int backIcon = 24;          // logical pixels
    static constexpr int spinnerRoom = 16;       // logical pixels around the busy circle
    static constexpr int spinnerSide = 32;       // logical pixels

    static constexpr QRgb accent = AppColors::brand;        // 0xFFFF8A4B
    static constexpr QRgb darkRed = AppColors::fieldAccent; // 0xFFA81E2C
    static constexpr QRgb buttonOff = 0x809E9E9E;           // grey at 50 %
    static constexpr QRgb hint = 0xFF9E9E9E;
    static constexpr QRgb text = AppColors::black;
    static constexpr QRgb info = AppColors::green;
    static constexpr QRgb panel = AppColors::white;
    static constexpr QRgb background = 0xFFFFF3EC;
    static constexpr QRgb divider = 0x33000000;
    static constexpr const char *backgroundImage = "assets/images/background_cs.png";
};

// Looks of the catalogue, the picker, the cart and order cards and the carts sheet (sizes in
// relative units: widths in sx, heights, gaps, radii and fonts in sy).
struct OrderCardsStyle final
{
    static constexpr double cardRadius = 32;
    static constexpr double shadowSpread = 2;
    static constexpr double shadowBlur = 8;
    static constexpr QRgb shadow = 0x0A000000; // black at 4 %
    static constexpr QRgb card = AppColors::white;
    static constexpr QRgb accent = AppColors::brand; // 0xFFFF8A4B
    static constexpr QRgb total = 0xFFFC774B;
    static constexpr QRgb sage = 0xFF84ACA3;
    static constexpr QRgb sageTint = 0x9984ACA3; // sage at 60 %
    static constexpr QRgb badge = 0xFFEDA863;
    static constexpr QRgb shimmer = 0xFFF2F2F2;
    static constexpr QRgb divider = 0x14000000; // black at 8 %
    static constexpr QRgb stock = 0x99000000;   // black at 60 %
    static constexpr QRgb soldOutCover = 0x66000000;
    static constexpr QRgb soldOutText = 0x99FFFFFF;
    static constexpr QRgb swipeBackground = 0xFFF44336;
    static constexpr QRgb pageBackground = 0xFFF5F5F5;
    static constexpr double dividerHeight = 1;
    static constexpr double pillRadius = 40;
    static constexpr double textFont = 16;
    static constexpr double smallFont = 14;
    static constexpr double tinyFont = 12;
    static constexpr double priceFont = 18;
    static constexpr double soldOutFont = 24;
    static constexpr double lineGap = 4;
    static constexpr double cardPadding = 16;
    static constexpr double sectionGap = 8;      // between a card's lines, a list's notes
    static constexpr double imageGap = 12;       // sx, beside the picture
    static constexpr double statusPaddingX = 12; // sx, inside the status pill
    static constexpr double badgePaddingX = 8;   // inside the promotion badge
    static constexpr int pillPaddingY = 2;       // logical pixels
    static constexpr double shimmerBlockHeight = 40;
    // A shimmer bar's corner: a quarter of its height.
    static constexpr int shimmerCornerDivisor = 4;
    static constexpr int nameLines = 2;         // a product's name, at most
    static constexpr int nameRoom = 2;          // logical pixels below those lines
    static constexpr double stepperGap = 4;     // sx
    static constexpr double cardEstimate = 300; // an order card's height until it is made
    static constexpr double cornerInset = 8;    // the promotion badge and add button from corners
    static constexpr int quantityUnderline = 2; // logical pixels
    // The picker and the cart line.
    static constexpr double imageSide = 120;
    static constexpr double imageRadius = 32;
    static constexpr double blockHeight = 120;
    static constexpr double noteMaxHeight = 120;
    static constexpr double quantityWidth = 40;     // sx, for one character
    static constexpr double quantityPerChar = 12;   // sx
    static constexpr double quantityMaxWidth = 160; // sx
    static constexpr double stepperSide = 32;
    static constexpr double addButtonWidth = 256; // sx
    static constexpr double addButtonGap = 24;
    static constexpr double bottomGap = 16;
    static constexpr double keyboardRoom = 75; // logical pixels
    static constexpr double disabledOpacity = 0.4;
    // The catalogue.
    static constexpr double gridSpacing = 12;
    static constexpr double cellHeight = 320;
    static constexpr double pictureHeight = 160;
    static constexpr double addIconFactor = 0.9;
    static constexpr double cartIcon = 28;
    static constexpr double cartButtonSide = 48;
    static constexpr double cartMargin = 16;
    static constexpr double cartBottom = 20;
    static constexpr double cartHideShift = 100;
    static constexpr double markerSide = 48;
    static constexpr double markerDrop = 32;
    static constexpr double markerBadgeRoom = 28;
    static constexpr double markerButtonRoom = 68;
    static constexpr int markerFirstMs = 100;
    static constexpr int markerMoveMs = 320;
    static constexpr int scrollToTopMs = 320;
    static constexpr double nextPageZone = 2048; // logical pixels before the end
    static constexpr double footerHeight = 120;
};

// The chip colour of an order status, by its id compared as a number; grey for any other id.
struct OrderStatusColours final
{
    static constexpr QRgb amber = 0xFFF0AD4E;     // 1
    static constexpr QRgb tealGreen = 0xFF138D75; // 3
    static constexpr QRgb red = 0xFFD9534F;       // 5
    static constexpr QRgb darkGreen = 0xFF284E13; // 6
    static constexpr QRgb green = 0xFF4CAF50;     // 7
    static constexpr QRgb grey = 0xFF777777;
};

// The order creation form.
struct OrderFormStyle final
{
    static constexpr double sidePadding = 16;   // sx
    static constexpr double sectionBar = 48;    // sy, a section's pinned header
    static constexpr double headerFont = 18;    // sy
    static constexpr double textFont = 15;      // sy
    static constexpr double fieldGap = 12;      // sy
    static constexpr double rowGap = 8;         // sy, between product rows, around the customer bar
    static constexpr double sectionRadius = 20; // sy
    static constexpr double scrollAnchor = 76;  // sy, a missing part's place below the top
    static constexpr int scrollMs = 320;
    static constexpr double bottomBand = 20;         // sy, below the Create button
    static constexpr int keyboardSpace = 75;         // logical pixels, kept while no keyboard shows
    static constexpr QRgb accent = AppColors::brand; // 0xFFFF8A4B
    static constexpr QRgb required = 0xFFF44336;
    static constexpr QRgb dimmed = 0x8A000000; // black at 54 %
    static constexpr QRgb ground = 0xFFF5F5F5;
    static constexpr QRgb total = 0xFFFC774B;
};

// The clinic order list and form.
struct ClinicOrderStyle final
{
    static constexpr QRgb page = 0xFFF5F5F5;
    static constexpr QRgb panel = AppColors::white;
    static constexpr QRgb chip = 0xFFF0AD4E;
    static constexpr QRgb accent = AppColors::brand; // 0xFFFF8A4B
    static constexpr QRgb edit = 0xFF4CE44B;
    static constexpr QRgb text = AppColors::black;
    static constexpr QRgb inactive = 0x99000000; // black at 60 %
    static constexpr QRgb grey = 0xFF757575;
    static constexpr QRgb remove = 0xFFFF5252;
    static constexpr QRgb divider = 0x1F000000;
    static constexpr double bodyTop = 70;   // sx, below the title bar
    static constexpr double bottomGap = 25; // below the list
    static constexpr double padding = 16;
    static constexpr double rowPadding = 10;
    static constexpr double font = 14;
    static constexpr double smallFont = 12;
    static constexpr double titleFont = 16;
    static constexpr double chipRadius = 6;
    static constexpr double cardRadius = 16;
    static constexpr double buttonMargin = 16; // sy
    static constexpr double buttonLift = 70;   // sy, plus keyboardRoom while no keyboard shows
    static constexpr double keyboardRoom = 75;
    static constexpr int fadeMs = 300;
    static constexpr double nextPageAt = 0.9; // of the list's scroll extent
    static constexpr int noteLines = 4;
    static constexpr double stepperSide = 28;
    static constexpr double submitHeight = 48;
    static constexpr int submitRadius = 12;  // logical pixels
    static constexpr int editIcon = 22;      // logical pixels, the pencil
    static constexpr double cardSpacing = 8; // sy
    static constexpr double choiceGap = 12;  // sx, between the discount choices
    static constexpr double lineGap = 6;     // sy, above and below a product line
    static constexpr int chipPaddingX = 8;   // logical pixels
    static constexpr int chipPaddingY = 2;
    static constexpr int infoButton = 18; // logical pixels, a round "i"
    static constexpr int spinnerSide = 40;
    static constexpr double rowEstimate = 48; // a row's height until it is made
};

} // namespace zara::orders
