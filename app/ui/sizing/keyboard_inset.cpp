/*
 * Holds one process-wide keyboard height that readers poll; a change sends no signal.
 */
#include "ui/sizing/keyboard_inset.h"

#include <algorithm>

namespace zara {

namespace {
int g_keyboardHeight = 0;
} // namespace

int KeyboardInset::height()
{
    return g_keyboardHeight;
}

// Negative heights are stored as 0, so subtracting the inset never enlarges a sheet.
void KeyboardInset::setHeight(int height)
{
    g_keyboardHeight = std::max(height, 0);
}

} // namespace zara
