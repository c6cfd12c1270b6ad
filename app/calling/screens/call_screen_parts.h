#pragma once

#include "calling/session/audio_route.h"
#include "ui/sizing/relative_unit.h"

#include <QRgb>
#include <QString>
#include <functional>
#include <optional>

class QGridLayout;
class QWidget;

namespace zara {
class MyAnimatedSwitcher;
} // namespace zara

namespace zara::calling {

// The parts both in-call screens are made of (calling screens): a control of the grid (a round
// icon button over its caption, carrying `name` as its "controlLabel" for tests and whether it
// is on), the audio output control's caption and icon, the incoming-call control, the fading
// switcher of the control area and the area's centring.
class CallScreenParts final
{
public:
    struct Control
    {
        QString caption;
        QString name;
        QString icon;
        bool on = false;
        std::optional<QRgb> fill;
        std::function<void()> onTap;
    };

    static QWidget *control(const RelativeUnit &sy, Control control);
    // "Bluetooth", "Tai nghe" or "Loa ngoài" (the earpiece and the rest), whatever the language.
    static QString routeCaption(AudioRoute route);
    static QString routeIcon(AudioRoute route);
    // The incoming-call slider below its top gap.
    static QWidget *incomingArea(const RelativeUnit &sy, const RelativeUnit &sx,
                                 std::function<void()> onAnswer, std::function<void()> onDecline);
    // A plain fade between control areas.
    static MyAnimatedSwitcher *fadeSwitcher();
    // The control marked `name` in the switcher's current area, when shown.
    static QWidget *find(const MyAnimatedSwitcher *switcher, const QString &name);
    // The grid of the in-call controls, laid on `area`.
    static QGridLayout *controlGrid(QWidget *area, const RelativeUnit &sy, const RelativeUnit &sx);
    // The grid `area` at the top centre of the control area.
    static QWidget *centred(QWidget *area);
};

} // namespace zara::calling
