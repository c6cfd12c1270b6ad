#pragma once

#include "ui/navigation/route.h"

#include <QPointer>

namespace zara {

// A full-size page: its view is the page widget itself and it hides the pages below it. Without
// a transition of its own it appears at once.
class PageRoute : public Route
{
    Q_OBJECT
public:
    explicit PageRoute(QWidget *page, RouteSettings settings = {});
    ~PageRoute() override;

    QWidget *page() const { return m_page; }

protected:
    QWidget *createView(QWidget *navigator) override;

private:
    QPointer<QWidget> m_page;
};

} // namespace zara
