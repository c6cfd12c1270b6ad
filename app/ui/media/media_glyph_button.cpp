/*
 * Paints one glyph over the whole square and repaints whenever the glyph changes; the name stays
 * empty until setGlyph is called, so the creator picks the first look.
 */
#include "ui/media/media_glyph_button.h"

#include "ui/assets/kit_assets.h"

namespace zara {

MediaGlyphButton::MediaGlyphButton(int side, QColor colour, std::function<void()> onTap)
    : TapFeedbackWidget(Feedback::Ripple)
    , m_colour(colour)
{
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    setOnTap(std::move(onTap));
}

void MediaGlyphButton::setGlyph(const char *glyph)
{
    m_glyph = QString::fromLatin1(glyph);
    update();
}

void MediaGlyphButton::paintContent(QPainter &painter)
{
    KitAssets::paint(painter, QRectF(rect()), m_glyph, m_colour);
}

} // namespace zara
