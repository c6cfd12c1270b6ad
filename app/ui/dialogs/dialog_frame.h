#pragma once

#include <QMargins>
#include <QWidget>

class QVBoxLayout;

namespace zara {

// The common frame of the kit's dialog bodies: a white panel with corners rounded by 16 and the
// given inner padding. Bodies that want the window's whole width set an expanding horizontal
// policy; the dialog route centres the frame and keeps it inside the window.
class DialogFrame : public QWidget
{
    Q_OBJECT
public:
    explicit DialogFrame(QMargins padding, QWidget *parent = nullptr);

    QVBoxLayout *body() const { return m_body; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QVBoxLayout *m_body;
};

} // namespace zara
