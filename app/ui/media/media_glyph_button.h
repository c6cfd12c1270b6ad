#pragma once

#include "ui/buttons/tap_feedback_widget.h"

#include <QColor>
#include <QString>
#include <functional>

namespace zara {

// A square glyph of the kit's icon set in one colour, reacting on its whole area; the media
// players change its glyph with the player's state.
class MediaGlyphButton final : public TapFeedbackWidget
{
public:
    MediaGlyphButton(int side, QColor colour, std::function<void()> onTap);

    void setGlyph(const char *glyph);
    const QString &glyph() const { return m_glyph; }

protected:
    void paintContent(QPainter &painter) override;

private:
    QColor m_colour;
    QString m_glyph;
};

} // namespace zara
