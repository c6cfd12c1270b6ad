#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;

namespace zara::notifications {

// The read-all confirmation over the whole centre: a yellow badge with the bell, the question and
// the two buttons. A tap outside does not close it; the owner closes it.
class ReadAllDialog final : public QWidget
{
    Q_OBJECT
public:
    ReadAllDialog(const QString &question, const QString &no, const QString &yes, QWidget *parent);

    QLabel *question() const { return m_question; }
    QAbstractButton *noButton() const { return m_no; }
    QAbstractButton *yesButton() const { return m_yes; }

Q_SIGNALS:
    void declined();
    void accepted();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *m_question;
    QAbstractButton *m_no;
    QAbstractButton *m_yes;
};

} // namespace zara::notifications
