#pragma once

#include "ui/theme/app_colors.h"

#include <QtGlobal>

namespace zara::spa {

// Looks of the spa booking screens, in the units of the screens' relative sizing.
struct SpaStyle final
{
    static constexpr int side = 16;
    static constexpr int cardRadius = 12;
    static constexpr int cardPadding = 12;
    static constexpr int titleFont = 16;
    static constexpr int textFont = 14;
    static constexpr int smallFont = 12;
    static constexpr int dayStripHeight = 70;
    static constexpr int dayButtonWidth = 60;
    static constexpr int dayButtonSpacing = 4;
    static constexpr int noStoreCardHeight = 400;
    static constexpr int calendarHeight = 500;
    static constexpr int slotHeight = 70;
    static constexpr int slotLabelFont = 14;
    static constexpr int storeDialogHeight = 400;
    static constexpr int storeDialogTallHeight = 600; // seven stores or more
    static constexpr int storeDialogTallFrom = 7;
    static constexpr int selectorListHeight = 250;
    static constexpr int fieldHeight = 44;
    static constexpr int buttonHeight = 44;
    static constexpr int addButton = 52;
    static constexpr int appointmentRadius = 4;
    static constexpr int appointmentPadding = 4;
    static constexpr int pagePaddingY = 12; // a page's scrolling column
    static constexpr int pageGap = 10;
    static constexpr int formGap = 8; // between the booking form's fields
    static constexpr int rowButtonHeight = 36;
    static constexpr int rowArrow = 14; // a store row's open or closed mark
    static constexpr int fieldRadius = 8;
    static constexpr int buttonRadius = 8;
    static constexpr int dayButtonRadius = 8;
    static constexpr int noteHeight = 90;
    static constexpr int editIcon = 20;
    static constexpr int callIcon = 18;
    static constexpr int addIcon = 26;
    static constexpr int gridColumnGap = 10; // a booking card's label and value columns
    static constexpr int gridRowGap = 6;
    // In logical pixels:
    static constexpr int rowEnd = 4;         // right of a store row's text
    static constexpr int dialogPadding = 16; // the store dialog's left, top and right
    static constexpr int dialogBottom = 12;
    static constexpr int confirmPadding = 20; // the confirmation dialog's left, top and right
    static constexpr int confirmBottom = 16;
    static constexpr int storeFieldPaddingX = 10;
    static constexpr int fieldPaddingX = 8;
    static constexpr int buttonPaddingX = 12;
    static constexpr int dayStripRoom = 12; // below the day buttons, for the scroll bar
    static constexpr int dayButtonBorder = 2;
    static constexpr int dayButtonInset = 2;
    static constexpr int chosenServicesRadius = 6;
    static constexpr int serviceRowPaddingX = 4;
    static constexpr int labelRoom = 2;              // below a wrapped label's lines
    static constexpr QRgb orange = AppColors::brand; // 0xFFFF8A4B
    static constexpr QRgb dayPast = 0xFFD9D9D9;
    static constexpr QRgb dayPastText = 0xFF4B4B4B;
    static constexpr QRgb dayOther = 0xFFFFDDA7;
    static constexpr QRgb appointment = 0xFFFF9F6D;
    static constexpr QRgb appointmentEnded = 0xFF9E9E9E;
    static constexpr QRgb red = 0xFFFF0000;
    static constexpr QRgb green = AppColors::green;
    static constexpr QRgb grey = 0xFF9E9E9E;
    static constexpr QRgb lightGrey = 0xFFEEEEEE;
    static constexpr QRgb fieldBorder = 0xFFE0E0E0;
    static constexpr QRgb readOnlyText = 0xFF757575;
    static constexpr QRgb disabledFill = AppColors::greyBorder;
    static constexpr QRgb white = AppColors::white;
    static constexpr QRgb black = AppColors::black;
    static constexpr QRgb background = 0xFFFFF3EC;
    // The kit carries no home-bc.png; the screens use the CRM screens' warm picture.
    static constexpr const char *backgroundImage = "assets/images/background_cs.png";
};

} // namespace zara::spa
