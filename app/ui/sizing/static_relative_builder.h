#pragma once

#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

namespace zara {

// Relative units computed from the real window size at each call, without the font-size factor:
//     sx(v) = v * min(windowWidth, windowHeight) / 430,   sy(v) = v * max(...) / 932.
// Made from any widget (the context); the window is the one that holds it. Used where no
// RelativeBuilder encloses the code (toasts, the busy indicator). Once the context is gone the
// window size reads as 0 x 0.
class StaticRelativeBuilder final
{
public:
    explicit StaticRelativeBuilder(QWidget *context);

    QSize size() const;
    int windowWidth() const { return size().width(); }
    int windowHeight() const { return size().height(); }

    double sx(double v) const;
    double sy(double v) const;

    // The two operations as plain functions of one number (they keep reading the window).
    RelativeUnit sxFunction() const;
    RelativeUnit syFunction() const;

private:
    QPointer<QWidget> m_context;
};

} // namespace zara
