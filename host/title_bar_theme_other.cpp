#include "host/title_bar_theme.h"

namespace zara {

// Desktops without a request for the title bar's scheme draw it in their own.
void TitleBarTheme::apply(QWidget &, bool)
{
}

} // namespace zara
