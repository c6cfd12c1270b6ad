#pragma once

#include <QWidget>

namespace zara::tickets {

// A ticket's progress: a dim rounded track, the fill in the colour of the percent and status,
// and the percent in white, centred in the fill from 30 % on and across the track below.
class TicketProgressBar final : public QWidget
{
public:
    TicketProgressBar(int percent, int statusId, int height, QWidget *parent = nullptr);

    void setProgress(int percent, int statusId);
    QRgb fillColor() const;
    // The share of the track that the fill covers, 0 to 1.
    double fillFraction() const;
    QString label() const;
    bool labelInFill() const { return m_percent >= 30; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_percent;
    int m_statusId;
};

} // namespace zara::tickets
