#pragma once

#include "ui/sizing/relative_unit.h"

#include <QColor>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

namespace zara {

class NetworkPicture;

// The round picture of a person or a conversation from an address, through the image cache:
// the picture covering the circle, or a placeholder (the name's first letter, else the
// address's extension, else "NONE"); an optional ring and an optional small round badge at
// the bottom right, which goes for good once its picture failed. A tap runs onTap, or opens
// the picture full-window when showImageOnTap and the address is an address.
class MyNetworkAvatar final : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString url;
        std::optional<QString> heroTag;
        std::optional<QString> badgeHeroTag;
        QString name;
        QString badgeUrl;
        std::optional<QColor> backgroundColor;
        std::optional<QColor> textColor;
        std::optional<double> size; // units
        bool showImageOnTap = false;
        std::optional<QColor> borderColor;
        std::function<void()> onTap;
    };

    MyNetworkAvatar(RelativeUnit unit, Options options, QWidget *parent = nullptr);

    const Options &options() const { return m_options; }
    // The diameter in pixels, the ring's width and the placeholder letter's size (pixels).
    double diameter() const;
    double ringWidth() const;
    double letterSize() const;
    // What the circle shows when there is no picture.
    QString placeholderText() const;
    bool showsPlaceholder() const;
    bool showsBadge() const;
    NetworkPicture *picture() const { return m_picture; }
    const QString &heroTag() const { return m_heroTag; }

    void tap();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showImage();

    RelativeUnit m_unit;
    Options m_options;
    QString m_heroTag;
    NetworkPicture *m_picture = nullptr;
    NetworkPicture *m_badge = nullptr;
    bool m_badgeFailed = false;
};

} // namespace zara
