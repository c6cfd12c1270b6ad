#pragma once

#include "ui/sizing/relative_unit.h"

#include <QWidget>

namespace zara::customers {

// The thin rule between the parts of a customer card and between the rows of the notes and
// history lists: black at 8 %.
class CustomerRule final : public QWidget
{
public:
    explicit CustomerRule(const RelativeUnit &sy, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zara::customers
