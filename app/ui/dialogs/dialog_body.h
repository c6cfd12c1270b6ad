#pragma once

#include "ui/dialogs/dialog_frame.h"

class QLabel;
class QScrollArea;

namespace zara {

// A titled dialog: the title centred (18, weight 600) over content that scrolls inside the
// dialog when it is taller than the window allows, while the title stays. As wide as the window
// allows. A click inside takes the keyboard focus away.
class DialogBody final : public DialogFrame
{
    Q_OBJECT
public:
    DialogBody(const QString &title, QWidget *content, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QScrollArea *scrollArea() const { return m_scroll; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *m_title;
    QScrollArea *m_scroll;
    QWidget *m_content;
};

} // namespace zara
