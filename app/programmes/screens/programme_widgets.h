#pragma once

#include <QRgb>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

namespace zara::programmes {

// Small pieces the gift screens share.
QString programmeCss(QRgb color);
// A plain-text label in the given size and colour.
QLabel *programmeLabel(const QString &text, int size, QRgb color, bool bold = false);
// A widget that calls onTap when it is clicked (a card's name block, a store entry, a row).
class TapArea : public QWidget
{
    Q_OBJECT

public:
    explicit TapArea(std::function<void()> onTap, QWidget *parent = nullptr);
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> m_onTap;
};

// Paints the screens' background picture over their warm background colour.
void paintProgrammeBackground(QWidget *widget);

} // namespace zara::programmes
