#pragma once

#include "ui/sizing/relative_unit.h"

#include <QWidget>

class QStackedLayout;

namespace zara {

class NetworkPicture;
class ShimmerImageCard;

// A picture of the HTML view: the sheen card while it loads, then the picture at full width and
// its natural height, or a 120-unit box with a broken-picture icon when it cannot be loaded.
// Every look opens the full-window viewer with the address when tapped. Loaded onTap, it first
// shows a 120-unit box with a picture icon and fetches nothing until the first tap loads it.
class HtmlPicture final : public QWidget
{
    Q_OBJECT
public:
    enum class Loading { atOnce, onTap };

    HtmlPicture(QString src, QString heroTag, RelativeUnit sy, QWidget *parent = nullptr,
                Loading loading = Loading::atOnce);

    const QString &src() const { return m_src; }
    const QString &heroTag() const { return m_heroTag; }
    // Null until the picture is asked for (onTap: before the first tap).
    NetworkPicture *picture() const { return m_picture; }
    ShimmerImageCard *shimmer() const { return m_shimmer; }
    QWidget *brokenBox() const { return m_broken; }
    QWidget *tapToLoadBox() const { return m_tapToLoad; }

    void tap();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void load();
    void follow();

    QString m_src;
    QString m_heroTag;
    RelativeUnit m_sy;
    NetworkPicture *m_picture = nullptr;
    ShimmerImageCard *m_shimmer;
    QWidget *m_broken;
    QWidget *m_tapToLoad;
};

} // namespace zara
