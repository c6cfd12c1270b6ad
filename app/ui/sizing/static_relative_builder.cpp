/*
 * Converts units by the current size of the window around a context widget, held through a
 * QPointer. The shorter side drives sx and the longer side sy, so turning the window round changes
 * neither: at 800 x 600, sx(43) = 43 * 600 / 430 = 60.
 */
#include "ui/sizing/static_relative_builder.h"

#include <algorithm>

namespace zara {

StaticRelativeBuilder::StaticRelativeBuilder(QWidget *context)
    : m_context(context)
{
}

QSize StaticRelativeBuilder::size() const
{
    if (!m_context)
        return {};
    return m_context->window()->size();
}

double StaticRelativeBuilder::sx(double v) const
{
    const QSize s = size();
    return v * std::min(s.width(), s.height()) / 430.0;
}

double StaticRelativeBuilder::sy(double v) const
{
    const QSize s = size();
    return v * std::max(s.width(), s.height()) / 932.0;
}

RelativeUnit StaticRelativeBuilder::sxFunction() const
{
    // Captures a copy of the builder, so the function may outlive the object it came from.
    return [self = *this](double v) { return self.sx(v); };
}

RelativeUnit StaticRelativeBuilder::syFunction() const
{
    return [self = *this](double v) { return self.sy(v); };
}

} // namespace zara
