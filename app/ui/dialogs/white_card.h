#pragma once

#include <QWidget>

namespace zara {

// A plain white card with rounded corners: the surface under the loader's dots and a toast's row.
// Subclasses add their content as children.
class WhiteCard : public QWidget
{
    Q_OBJECT
public:
    explicit WhiteCard(double radius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_radius;
};

} // namespace zara
