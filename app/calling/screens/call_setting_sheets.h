#pragma once

#include "data/models/setting.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zara::calling {

// What the call-settings sheets see of the app-wide preloads state: the signed-in user's call
// setting (absent before it is loaded) and whether a forwarding change is running or has just
// succeeded.
struct CallSettingView
{
    std::optional<Setting> callSetting;
    bool forwardLoading = false;
    bool forwardLoaded = false;
};

// What the sheets need of the shell, which holds the call setting. Empty members do nothing.
struct CallSettingPorts
{
    std::function<CallSettingView()> current;
    // Calls f with every later view while context lives.
    std::function<void(QObject *context, std::function<void(const CallSettingView &)> f)> listen;
    std::function<void(bool enable)> setDnD;
    std::function<void(bool failOver, const QString &failOverNumber, const QString &forwardAll,
                       const QString &forwardNoAnswer)>
        setForward;
    // Toasts; the defaults show the kit's toasts.
    std::function<void(const QString &)> successToast;
    std::function<void(const QString &)> failureToast;
};

// The on/off switch of the sheets: a rounded track with a round knob.
class CallSettingSwitch final : public QWidget
{
    Q_OBJECT

public:
    CallSettingSwitch(RelativeUnit sx, RelativeUnit sy, QWidget *parent = nullptr);
    bool isOn() const { return m_on; }
    void setOn(bool on);
    // Called when the user flips it, with the new position.
    std::function<void(bool)> onToggled;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_on = false;
};

// The call-settings sheet: the do-not-disturb switch and the entry to the forwarding sheet. It
// keeps nothing of its own and follows every view of the call setting.
class CallSetting final : public QWidget
{
    Q_OBJECT

public:
    CallSetting(RelativeUnit sx, RelativeUnit sy, CallSettingPorts ports,
                QWidget *parent = nullptr);

    CallSettingSwitch *dndSwitch() const { return m_dnd; }
    QPushButton *forwardButton() const { return m_forward; }

private:
    void show(const CallSettingView &view);

    RelativeUnit m_sx;
    RelativeUnit m_sy;
    CallSettingPorts m_ports;
    CallSettingSwitch *m_dnd = nullptr;
    QPushButton *m_forward = nullptr;
};

// The forwarding sheet: the fail-over switch and three forwarding numbers, sent together by
// Update when anything differs from the stored setting. The fields start from the setting the
// sheet was first built with; later views only move the busy state and the success toast.
// Without a stored setting Update is disabled (and the opening says so).
class ForwardCall final : public QWidget
{
    Q_OBJECT

public:
    ForwardCall(RelativeUnit sx, RelativeUnit sy, CallSettingPorts ports,
                QWidget *parent = nullptr);

    CallSettingSwitch *failOverSwitch() const { return m_failOver; }
    QLineEdit *unavailableField() const { return m_unavailable; }
    QLineEdit *noAnswerField() const { return m_noAnswer; }
    QLineEdit *allField() const { return m_all; }
    QPushButton *updateButton() const { return m_update; }

    // What Update does with the current view.
    void submitUpdate();

private:
    QLineEdit *addField(const QString &label, const QString &start);
    void follow(const CallSettingView &view);

    RelativeUnit m_sx;
    RelativeUnit m_sy;
    CallSettingPorts m_ports;
    bool m_vietnamese = true;
    CallSettingView m_view;
    CallSettingSwitch *m_failOver = nullptr;
    QLineEdit *m_unavailable = nullptr;
    QLineEdit *m_noAnswer = nullptr;
    QLineEdit *m_all = nullptr;
    QPushButton *m_update = nullptr;
};

// The rating page after a call answered from its notification: a question with two choices and
// a close button; a choice is reported (not awaited) and the page closes 800 ms later.
class CallRating final : public QWidget
{
    Q_OBJECT

public:
    // report: sends the rating of the notification id (true for good); its answer is not used.
    // The language is that of parent (made without one, of the page itself).
    CallRating(QString notificationId, std::function<void(bool good, const QString &id)> report,
               QWidget *parent = nullptr);

    bool rated() const { return m_rated; }
    QAbstractButton *goodButton() const { return m_good; }
    QAbstractButton *badButton() const { return m_bad; }
    QAbstractButton *closeButton() const { return m_close; }
    QLabel *textLabel() const { return m_text; }

    void rate(bool good);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_id;
    std::function<void(bool, const QString &)> m_report;
    bool m_vietnamese = true;
    bool m_rated = false;
    QLabel *m_text = nullptr;
    QWidget *m_choices = nullptr;
    QAbstractButton *m_good = nullptr;
    QAbstractButton *m_bad = nullptr;
    QAbstractButton *m_close = nullptr;
};

} // namespace zara::calling
