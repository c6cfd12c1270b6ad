/*
 * Gathers the fixed colours and measures of the calendar in one place, so that layout and hit
 * testing work from the same numbers.
 */
#pragma once

#include "ui/theme/app_colors.h"

#include <QRgb>

// Looks of the scheduling calendar, in logical pixels.
namespace zara {

struct CalendarStyle final
{
    static constexpr QRgb gridLine = 0xFFE0E0E0;
    static constexpr QRgb text = 0xFF212121;
    static constexpr QRgb mutedText = 0xFF757575;
    static constexpr QRgb otherMonthText = 0xFFBDBDBD;
    static constexpr QRgb nonWorkingFill = 0xFFF5F5F5;
    static constexpr QRgb outOfRangeFill = 0xFFEEEEEE;
    static constexpr QRgb headerFill = 0xFFFFFFFF;
    static constexpr QRgb selectedView = 0xFFFFF1EA;
    static constexpr QRgb todayHighlight = AppColors::brand;

    static constexpr double timeRulerWidth = 52;
    static constexpr double dayHeaderHeight = 56;
    static constexpr double weekdayRowHeight = 28;
    // Taken off the width and height of each placed appointment, so neighbours do not touch.
    static constexpr double appointmentGap = 2;
    static constexpr int appointmentRadius = 3; // the month view's plain cell
    static constexpr int headerSide = 4;
    static constexpr int headerSpacing = 2;
    // Applied before the gap is taken off, so the shortest appointment is still 18 high.
    static constexpr double minimumAppointmentHeight = 20;
    static constexpr double markerSize = 6;
    static constexpr double markerGap = 3;
    static constexpr int maximumMarkers = 4;
    static constexpr double todayCircle = 28;
    static constexpr double agendaMonthHeight = 56;
    static constexpr double agendaWeekHeight = 28;
    static constexpr double agendaDayColumn = 84;
    static constexpr double agendaCellHeight = 52;
    // Used for today's row when it holds no appointments.
    static constexpr double agendaEmptyDayHeight = 48;
    // Lies above each cell and below the last: two appointments make a row of 2 * (52 + 6) + 6 =
    // 122.
    static constexpr double agendaPadding = 6;
    // Distance scrolled for one wheel notch of 120 angle units.
    static constexpr double wheelStep = 60;
    static constexpr double smallText = 12;
    static constexpr double bodyText = 14;
    static constexpr double largeText = 20;
    static constexpr double titleText = 16;
};

} // namespace zara
