#pragma once

#include "ui/sizing/relative_unit.h"

#include <QWidget>

class QVariantAnimation;

namespace zara::chatting {

// The loading placeholder of the conversation lists: two rows, each a grey round avatar ("A",
// then "B") beside two grey bars (60 % and 40 % of the rest of the row), with a white band
// sweeping over the bars from left to right every 1.5 s. The band moves only while the
// placeholder is shown.
class ChatShimmer final : public QWidget
{
    Q_OBJECT
public:
    explicit ChatShimmer(RelativeUnit s, QWidget *parent = nullptr);

    // Where the band stands, 0 to 1 across the bars.
    double phase() const { return m_phase; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    RelativeUnit m_s;
    double m_phase = 0;
    QVariantAnimation *m_sweep = nullptr;
};

} // namespace zara::chatting
