#pragma once

#include "auth/models/saved_account.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace zara {

class PictureWidget;
class TapFeedbackWidget;

// The card of one saved account on the login card: a light pink card with the generic avatar
// above the account's display name (its user name when it has none), in red on one line; a red
// close icon on its top-right corner deletes the account, a tap anywhere else logs in with it.
class AccountCardV2 final : public QWidget
{
    Q_OBJECT
public:
    AccountCardV2(SavedAccount account, std::function<void()> onTap, std::function<void()> onDelete,
                  QWidget *parent = nullptr);

    const SavedAccount &account() const { return m_account; }
    QLabel *nameLabel() const { return m_name; }
    TapFeedbackWidget *deleteButton() const { return m_delete; }
    // The name as shown (before eliding).
    QString shownName() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    SavedAccount m_account;
    std::function<void()> m_onTap;
    QLabel *m_name;
    TapFeedbackWidget *m_delete;
    bool m_pressed = false;
};

} // namespace zara
