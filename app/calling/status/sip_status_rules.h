#pragma once

#include "data/models/setting.h"
#include "data/models/sip_account.h"
#include "platform/sip/sip_states.h"

#include <QString>
#include <QtGui/qrgb.h>
#include <optional>

namespace zara::calling {

// What the switchboard badges show (logic layer): the status text, the hint label and the
// indicator, derived from the account and call setting of the latest preloads and the engine's
// transport and registration states. Do-not-disturb wins over forwarding everywhere.
struct SipStatusRules final
{
    enum class Indicator { doNotDisturb, forwarded, connecting, circle };

    static constexpr QRgb green = 0xFF4CAF50;         // good
    static constexpr QRgb red = 0xFFF44336;           // bad, do-not-disturb, no account
    static constexpr QRgb amber = 0xFFEDA863;         // pending
    static constexpr QRgb orange = 0xFFFF8A4B;        // connecting
    static constexpr QRgb inactiveWhite = 0x99FFFFFF; // on the dark header

    std::optional<SipAccount> account;
    std::optional<Setting> callSetting;
    SipTransportState transport = SipTransportState::none;
    std::optional<SipRegistrationState> registration;
    bool vietnamese = false;

    bool doNotDisturb() const;
    bool forwarding() const;
    bool usableAccount() const;
    bool good() const;
    bool bad() const;

    // The status line: do-not-disturb, forwarding, connecting, active, or cannot connect.
    QString statusText() const;
    // The native app-bar badge's line: no connecting row, and active whenever registration has
    // not failed.
    QString tlsAppBarText() const;
    // The label of the row variant.
    QString hintText() const;
    Indicator indicator() const;
    // The indicator's colour on a light background (rule R) or on the dark header (rule W).
    QRgb indicatorColor(bool darkHeader) const;
};

} // namespace zara::calling
