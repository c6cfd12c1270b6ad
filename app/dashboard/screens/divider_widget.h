#pragma once

#include <QWidget>

namespace zara::dashboard {

// The thin grey separator of the order form: a 0.5 line across the whole width.
class DividerWidget final : public QWidget
{
public:
    explicit DividerWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zara::dashboard
