#pragma once

#include "ui/sizing/relative_unit.h"

#include <QColor>
#include <QWidget>

class QLabel;

namespace zara {

// The kit's notice sheet: drag handle, a tinted picture in a light circle of the same colour,
// the title and the italic message. It has no button.
class NotifyWidget final : public QWidget
{
    Q_OBJECT
public:
    NotifyWidget(RelativeUnit sy, const QString &title, const QString &message,
                 const QString &imagePath, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QLabel *messageLabel() const { return m_message; }
    QColor color() const;

private:
    QLabel *m_title;
    QLabel *m_message;
};

} // namespace zara
