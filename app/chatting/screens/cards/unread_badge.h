#pragma once

#include <QWidget>

namespace zara::chatting {

// The round unread counter of the conversation rows: a filled circle with its text centred,
// shrunk to fit the circle.
class UnreadBadge final : public QWidget
{
    Q_OBJECT
public:
    UnreadBadge(const QString &text, int diameter, double fontSize, QRgb fill, QRgb textColour,
                QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    int m_diameter;
    double m_fontSize;
    QRgb m_fill;
    QRgb m_textColour;
};

} // namespace zara::chatting
