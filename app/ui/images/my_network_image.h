#pragma once

#include "ui/sizing/relative_unit.h"

#include <QColor>
#include <QWidget>
#include <optional>

namespace zara {

class NetworkPicture;

// A rectangular picture from an address (products, gifts) with rounded corners: the picture
// covering the box, or the placeholder of the avatar's rule; a tap opens it full-window with a
// flight from the box when showImageOnTap and the address is an address.
class MyNetworkImage final : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString url;
        QString name;
        std::optional<QColor> backgroundColor;
        bool showImageOnTap = false;
        std::optional<double> height; // units; follows the parent when absent
        std::optional<double> width;  // units
        double radius = 0;            // units
    };

    MyNetworkImage(RelativeUnit unit, Options options, QWidget *parent = nullptr);

    const Options &options() const { return m_options; }
    NetworkPicture *picture() const { return m_picture; }
    QString placeholderText() const;
    double letterSize() const;
    bool showsPlaceholder() const;
    // The identity tag of the flight: stable for this control's life.
    QString heroTag() const;

    void tap();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    RelativeUnit m_unit;
    Options m_options;
    NetworkPicture *m_picture = nullptr;
};

} // namespace zara
