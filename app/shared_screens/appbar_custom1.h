#pragma once

#include <QRgb>
#include <QWidget>
#include <functional>

class QLabel;

namespace zara {

// The title bar of the screens pushed from the CRM features: a red back button and the title,
// in a box with rounded bottom corners. The back button runs onBack; without one it takes one
// step back on the stack that holds the bar. Nothing is returned.
class AppbarCustom1 final : public QWidget
{
public:
    AppbarCustom1(const QString &title, QRgb titleColour, QRgb background,
                  std::function<void()> onBack, QWidget *parent = nullptr);

    QWidget *backButton() const { return m_back; }
    QLabel *title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRgb m_background;
    QWidget *m_back;
    QLabel *m_title;
};

} // namespace zara
