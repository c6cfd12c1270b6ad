#pragma once

#include <QRgb>

// Looks of the scheduling calendar, in logical pixels.
namespace zara::calendar_style {

inline constexpr QRgb gridLine = 0xFFE0E0E0;
inline constexpr QRgb text = 0xFF212121;
inline constexpr QRgb mutedText = 0xFF757575;
inline constexpr QRgb otherMonthText = 0xFFBDBDBD;
inline constexpr QRgb nonWorkingFill = 0xFFF5F5F5;
inline constexpr QRgb outOfRangeFill = 0xFFEEEEEE;
inline constexpr QRgb headerFill = 0xFFFFFFFF;
inline constexpr QRgb selectedView = 0xFFFFF1EA;

inline constexpr double timeRulerWidth = 52;
inline constexpr double dayHeaderHeight = 56;
inline constexpr double weekdayRowHeight = 28;
inline constexpr double appointmentGap = 2;
inline constexpr double minimumAppointmentHeight = 20;
inline constexpr double markerSize = 6;
inline constexpr double markerGap = 3;
inline constexpr int maximumMarkers = 4;
inline constexpr double todayCircle = 28;
inline constexpr double agendaMonthHeight = 56;
inline constexpr double agendaWeekHeight = 28;
inline constexpr double agendaDayColumn = 84;
inline constexpr double agendaCellHeight = 52;
inline constexpr double agendaEmptyDayHeight = 48;
inline constexpr double agendaPadding = 6;
inline constexpr double wheelStep = 60;
inline constexpr double smallText = 12;
inline constexpr double bodyText = 14;
inline constexpr double largeText = 20;
inline constexpr double titleText = 16;

} // namespace zara::calendar_style
