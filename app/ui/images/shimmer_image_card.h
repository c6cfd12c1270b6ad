#pragma once

#include "ui/sizing/relative_unit.h"

#include <QWidget>

namespace zara {

class FrameTicker;

// The stand-in of a picture that is still loading: a square light-grey card with rounded
// corners, a sheen sweeping over it from left to right every 1.5 s, and a picture icon in its
// centre.
class ShimmerImageCard final : public QWidget
{
    Q_OBJECT
public:
    explicit ShimmerImageCard(RelativeUnit sy, QWidget *parent = nullptr);

    // Where the sheen is now, from 0 (left) to 1 (right).
    double phase() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    RelativeUnit m_sy;
    FrameTicker *m_ticker;
};

} // namespace zara
