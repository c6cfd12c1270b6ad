#pragma once

#include <QWidget>

namespace zara {

// Wraps a region so that a click no control inside takes (on empty space, a label) removes the
// focus from the text field that holds it, which also closes an on-screen keyboard. The
// application wraps its main navigator in one.
class KeyboardDismiss final : public QWidget
{
    Q_OBJECT
public:
    explicit KeyboardDismiss(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }

    // The dismissal steps on their own, for callers that open something over the region (sheets):
    // nothing when nothing inside the scope holds the focus or the scope itself holds it,
    // otherwise the focused control loses it.
    static void dismiss(QWidget *scope);

protected:
    void mousePressEvent(class QMouseEvent *event) override;

private:
    QWidget *m_child;
};

} // namespace zara
