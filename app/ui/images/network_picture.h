#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

namespace zara {

// A picture shown from an address through the application's image cache: nothing but its fill
// while it loads (a picture in memory shows at once), the picture once decoded, or the owner's
// failure look. Cover crops the picture to the box; fitWidth takes the full width at the
// picture's own proportions (its preferred height follows the width).
class NetworkPicture : public QWidget
{
    Q_OBJECT
public:
    enum class State { loading, loaded, failed };
    enum class Fit { cover, contain, fitWidth };

    NetworkPicture(QString url, Fit fit, QWidget *parent = nullptr);
    ~NetworkPicture() override;

    const QString &url() const { return m_url; }
    State state() const { return m_state; }
    const QImage &image() const { return m_image; }

    void setRadius(double radius);
    void setFill(QColor fill);
    // Shows a picture directly (local files and bytes), without the cache.
    void setImage(const QImage &image);
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void stateChanged(zara::NetworkPicture::State state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void start();
    void setState(State state);

    QString m_url;
    Fit m_fit;
    State m_state = State::loading;
    QImage m_image;
    double m_radius = 0;
    QColor m_fill = Qt::transparent;
    std::function<void()> m_onTap;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace zara
