#pragma once

#include "ui/theme/app_colors.h"

#include <QRgb>

// Colours and sizes of the task calendar and its slot sheet, in reference units passed through
// the relative sizing unless noted. Status colours come from tasks_style.h.
namespace zara::tasks::task_calendar_style {

inline constexpr QRgb brand = AppColors::brand;
inline constexpr QRgb white = 0xFFFFFFFF;
inline constexpr QRgb dimmedText = 0xFF757575;
inline constexpr QRgb headerText = 0xFF212121;

inline constexpr double headerHeight = 56;
inline constexpr double slotHeight = 40;
inline constexpr double barPadding = 10;
inline constexpr double barGap = 8;
inline constexpr double statusWidth = 44;
inline constexpr double busyDot = 8;
inline constexpr double cardRadius = 4;
inline constexpr double cardPadding = 4; // logical pixels
inline constexpr double cardTitle = 12;  // logical pixels, inside the calendar
inline constexpr double cardLine = 11;   // logical pixels, inside the calendar
inline constexpr double timeOpacity = 0.6;

inline constexpr double slotHeaderDate = 18;
inline constexpr double slotHeaderSummary = 14;
inline constexpr double slotPadding = 16;
inline constexpr double slotCardGap = 8;
inline constexpr double slotCardRadius = 8;
inline constexpr double slotCardPadding = 12;
inline constexpr double slotCardTitle = 15;
inline constexpr double slotCardLine = 13;
inline constexpr int slotCardHintWidth = 200; // logical pixels
inline constexpr int slotBottomSpace = 75;    // logical pixels, dropped over the keyboard
inline constexpr int keyboardInsetLimit = 75;

} // namespace zara::tasks::task_calendar_style
