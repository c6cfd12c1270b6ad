#pragma once

#include "calling/status/sip_status_rules.h"
#include "calling/web_rtc/sip_helper_listener.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace zara::calling {

class SipHelperPort;

// What the native path's app-bar badge reads and does; empty members do nothing.
struct SipStatusTlsPorts
{
    SipHelperPort *helper = nullptr; // the native SIP helper, when it exists
    std::function<std::optional<SipAccount>()> account;
    std::function<std::optional<Setting>()> callSetting;
    std::function<bool()> vietnamese;
    // Adds the preloads' information event (reloads the SIP account and the call setting).
    std::function<void()> reloadPreloads;
};

// The switchboard badge of the home app bar for the native path (calling screens): the account's
// alias with the status line above its right end; red without a usable account, else by the
// switchboard's state. A tap reloads the preloads and registers the shown account again.
class SipStatusTLS final : public QWidget, public SipHelperListener
{
    Q_OBJECT

public:
    explicit SipStatusTLS(SipStatusTlsPorts ports, QWidget *parent = nullptr);
    ~SipStatusTLS() override;

    SipStatusRules rules() const;
    QString statusText() const { return rules().tlsAppBarText(); }
    QRgb statusColor() const;
    void tap();

    void transportStateChanged(SipTransportState state) override;
    void registrationStateChanged(SipRegistrationState state) override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    SipStatusTlsPorts m_ports;
    SipTransportState m_transport = SipTransportState::none;
    std::optional<SipRegistrationState> m_registration;
};

} // namespace zara::calling
