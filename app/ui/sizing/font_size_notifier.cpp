/*
 * Keeps one font size for the whole process and tells listeners when it changes.
 */
#include "ui/sizing/font_size_notifier.h"

namespace zara {

FontSizeNotifier &FontSizeNotifier::instance()
{
    static FontSizeNotifier notifier;
    return notifier;
}

void FontSizeNotifier::setFontSize(double size)
{
    // An equal size emits nothing, which spares the listeners a needless rebuild.
    if (size == m_fontSize)
        return;
    // Stored before the signal, so a slot that calls fontSize() reads the new value.
    m_fontSize = size;
    Q_EMIT fontSizeChanged(size);
}

} // namespace zara
