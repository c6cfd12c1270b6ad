#pragma once

#include <QMargins>
#include <QWidget>

class QVBoxLayout;

namespace zara {

// The white card of the kit's sheets: top corners rounded by the given radius, square bottom
// corners, its content padded inside it. Its preferred height is its content's.
class KitSheetFrame final : public QWidget
{
    Q_OBJECT
public:
    KitSheetFrame(QWidget *content, double topRadius, QMargins padding, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }
    double topRadius() const { return m_radius; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_content;
    double m_radius;
    QMargins m_padding;
};

} // namespace zara
