#pragma once

#include "ui/sizing/relative_unit.h"

#include <QWidget>

class QLabel;

namespace zara {

// The centred placeholder for empty lists, load failures and missing permissions: an optional
// icon, an optional bold title, the message in italics, and an optional button below.
class ErrorView final : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString icon;  // a kit glyph; none when empty
        QString title; // no title line when empty
        QString message;
        QWidget *button = nullptr; // taken by the view
    };

    ErrorView(Options options, RelativeUnit sy, RelativeUnit sx, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; } // null without a title
    QLabel *messageLabel() const { return m_message; }
    QWidget *iconWidget() const { return m_icon; } // null without an icon

private:
    QWidget *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_message = nullptr;
};

} // namespace zara
