/*
 * Checks that the title bar's dark or light choice follows the window and text colours of a given
 * palette, without a window being made.
 */
#include "host/title_bar_theme.h"

#include <QPalette>
#include <gtest/gtest.h>

using zara::TitleBarTheme;

TEST(TitleBarTheme, DarkWhenTheDesktopPaletteIsDark)
{
    // The third row has a bluish window and greyish text, so neutral colours are not required.
    const struct
    {
        QColor window;
        QColor text;
        bool dark;
    } cases[] = {
        {QColor(0x20, 0x20, 0x20), Qt::white, true},
        {QColor(0xf0, 0xf0, 0xf0), Qt::black, false},
        {QColor(0x30, 0x30, 0x48), QColor(0xdd, 0xdd, 0xdd), true},
    };
    for (const auto &c : cases) {
        QPalette palette;
        palette.setColor(QPalette::Window, c.window);
        palette.setColor(QPalette::WindowText, c.text);
        EXPECT_EQ(TitleBarTheme::prefersDark(palette), c.dark) << c.window.name().toStdString();
    }
}
