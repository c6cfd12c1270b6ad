#pragma once

#include <QWidget>

class QLabel;
class QScrollArea;

namespace zara {

class MyIconButton;

// The frame of the sheets opened with showAppBottomSheet (the provision-code sheet): a white
// panel with top corners rounded by 30, a close icon at the top right that pops the nearest
// navigator, the centred title and the content in a vertical scroll view below. A click on the
// panel takes the keyboard focus away.
class BottomSheetBody final : public QWidget
{
    Q_OBJECT
public:
    BottomSheetBody(const QString &title, QWidget *content, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    MyIconButton *closeButton() const { return m_close; }
    QScrollArea *scrollArea() const { return m_scroll; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *m_title;
    MyIconButton *m_close;
    QScrollArea *m_scroll;
    QWidget *m_content;
};

} // namespace zara
