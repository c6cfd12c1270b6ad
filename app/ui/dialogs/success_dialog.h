#pragma once

#include <QWidget>
#include <functional>

class QLabel;

namespace zara {

class TapFeedbackWidget;

// A success card: the kit's check-circle picture over the top edge of a white card holding the
// content, and two equal buttons below a hairline: cancel (closes) and confirm (closes, then
// runs onConfirm once). Button texts stay on one line, cut with an ellipsis.
class SuccessDialog final : public QWidget
{
    Q_OBJECT
public:
    SuccessDialog(QWidget *content, const QString &cancelLabel, const QString &confirmLabel,
                  std::function<void()> onConfirm, QWidget *parent = nullptr);

    TapFeedbackWidget *cancelButton() const { return m_cancel; }
    TapFeedbackWidget *confirmButton() const { return m_confirm; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void close(bool confirmed);

    QWidget *m_card;
    QWidget *m_picture;
    TapFeedbackWidget *m_cancel;
    TapFeedbackWidget *m_confirm;
    std::function<void()> m_onConfirm;
};

} // namespace zara
