#pragma once

#include "auth/models/hide_phone_number_options.h"
#include "calling/my_calls/my_call.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;

namespace zara {
class MediaPlayerPort;
class MyAudioPlayer;
} // namespace zara

namespace zara::calling {

enum class CallingText;

// What a call-history card needs of the signed-in user and of the shell. Empty members: no
// masking, no chat permission, no call back, no chat, no recording host.
struct MyCallCardPorts
{
    std::function<HidePhoneNumberOptions()> masking;
    // The internal-chat permission.
    std::function<bool()> canChat;
    // The dial-pad mode of the outgoing-call procedure.
    std::function<void(QWidget *context, const QString &number)> callBack;
    // Opens the internal chat with a colleague.
    std::function<void(QWidget *context, qint64 userId)> directChat;
    // The host of the signed-in session: recordings are only fetched from it.
    std::function<QString()> sessionHost;
};

// One entry of the call history (calling screens): a summary row with the call's icon, the
// party's name and number and the time, and a panel opened by the info icon with the long date,
// how the call ended, its length, the recording's player and the switchboard lines. A tap on the
// row offers to call the party back, or to chat with a colleague.
class MyCallInfoCard final : public QWidget
{
    Q_OBJECT
public:
    MyCallInfoCard(RelativeUnit sx, RelativeUnit sy, MyCall call, bool divider,
                   MyCallCardPorts ports, QWidget *parent = nullptr, bool expanded = false);
    ~MyCallInfoCard() override;

    struct Look
    {
        QString icon; // file name under "assets/icons/"
        CallingText label;
    };
    // The icon and the label of a call by its status and type.
    static Look lookOf(const QString &status, const QString &callType);
    // A name of 15 code points or more: its first 14 and "...".
    static QString shortName(const QString &name);
    // The number's first prefix characters, "****", then its last -suffix characters; never
    // fails, whatever the options.
    static QString getHiddenPhone(qint64 prefix, qint64 suffix, const QString &number);
    // Whether a recording address may be fetched: https on the session's host.
    static bool mayFetchRecording(const QString &record, const QString &sessionHost);
    // The other party's name and number: the caller's of an incoming call, else the callee's.
    static QString partyName(const MyCall &call);
    static QString partyNumber(const MyCall &call);
    // The name the summary row shows: the party's name, else its masked number; cut to 14.
    static QString shownName(const MyCall &call, const HidePhoneNumberOptions &options);
    // The call-or-chat sheet of an entry over context.
    static void showCallConfirmation(QWidget *context, const MyCall &call,
                                     const MyCallCardPorts &ports, RelativeUnit sx,
                                     RelativeUnit sy);

    const MyCall &call() const { return m_call; }
    bool isExpanded() const { return m_expanded; }
    bool recordingReachable() const { return m_reachable; }
    // The shown name, icon file, label and duration text ("" when there is no duration line).
    QString shownName() const;
    QString iconFile() const;
    QString label() const;
    QString durationText() const;
    MyAudioPlayer *player() const { return m_player; }

    void toggle();

Q_SIGNALS:
    void expandedChanged(bool expanded);

public:
    // A tap on the row: the call-or-chat sheet.
    void showCallConfirmation();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    void checkAudio();
    bool vietnamese() const;

    RelativeUnit m_sx;
    RelativeUnit m_sy;
    MyCall m_call;
    bool m_divider;
    MyCallCardPorts m_ports;
    bool m_expanded = false;
    bool m_reachable = false;
    std::unique_ptr<MediaPlayerPort> m_probe;
    QWidget *m_row = nullptr;
    QWidget *m_panel = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_hint = nullptr;
    QWidget *m_info = nullptr;
    QLabel *m_dot = nullptr;
    QLabel *m_duration = nullptr;
    MyAudioPlayer *m_player = nullptr;
};

} // namespace zara::calling
