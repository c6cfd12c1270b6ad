#pragma once

#include "ui/call_buttons/util_button_data.h"
#include "ui/sizing/relative_unit.h"

#include <QMarginsF>
#include <QWidget>
#include <optional>
#include <vector>

namespace zara {

class ClockAnimation;

// The floating action button of list and detail screens: a round orange button at the lower
// right that either acts at once (one action, or `direct`) or unrolls a column of labelled
// actions over a dimmed page. The control covers its parent's content area; while the menu is
// closed, taps outside the button reach the page below.
class UtilsButton final : public QWidget
{
public:
    struct Params
    {
        QString icon;
        QString image;
        std::function<void()> onTap;
        bool direct = false;
        std::optional<std::vector<UtilButtonData>> actions;
        QMarginsF margin;
        double offsetY = 0.0;
    };

    static constexpr int kMenuMs = 320;
    static constexpr int kLayerMs = 200;
    static constexpr int kStepMs = 200;
    static constexpr int kTurnMs = 100;

    UtilsButton(RelativeUnit sy, RelativeUnit sx, Params params, QWidget *parent = nullptr);
    ~UtilsButton() override;

    bool expanded() const { return m_expanded; }
    bool overlayRemoved() const { return m_overlayRemoved; }
    double turns() const { return m_turns; }
    bool singleAction() const;
    // The dimming layer's current opacity (0 to 0.2).
    double layerOpacity() const;
    QWidget *mainButton() const { return m_main; }
    // The action rows, top to bottom (shown only while expanded).
    const std::vector<QWidget *> &actionRows() const { return m_rows; }

    // Moves the button down (animated); a non-zero shift while the menu is open closes it.
    void setOffsetY(double offsetY);

    // Draws the main button's content (used by the button itself).
    void paintMain(QPainter &painter, const QRectF &box) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void toggle();
    void hide();
    void relayout();
    void later(std::function<void()> step);

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    Params m_params;
    bool m_expanded = false;
    bool m_overlayRemoved = true;
    double m_turns = 0.125;
    ClockAnimation *m_menu;  // the eased size factor of the action list
    ClockAnimation *m_layer; // dimming: 0 clear, 1 black at 20 %
    ClockAnimation *m_turn;  // rotation of the plus sign, from m_turnFrom to m_turns
    ClockAnimation *m_shift; // offsetY, from m_shiftFrom to m_params.offsetY
    double m_turnFrom = 0.125;
    double m_shiftFrom = 0.0;
    QWidget *m_main;
    QWidget *m_actions;
    std::vector<QWidget *> m_rows;
};

} // namespace zara
