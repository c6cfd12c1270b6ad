/*
 * Runs the call screen over a SIP helper: it shows the remote party, a status line and a set of
 * buttons that depends on the phase of the call. Helper reports arrive in callStateChanged and set
 * m_type, while changes of the call bloc only trigger a refresh. Both paths and the button
 * handlers end in refresh(), which derives the whole display from the members and rebuilds the
 * buttons when their look has changed. The helper is held weakly and locked for each use, so the
 * screen never keeps it alive.
 */
#include "calling/screens/sip_call_processing.h"

#include "auth/models/hide_phone_number_options.h"
#include "calling/native/audio_output_service.h"
#include "calling/native/sip_helper.h"
#include "calling/phone/call_phone_rules.h"
#include "calling/phone/phone_masking.h"
#include "calling/screens/call_screen_parts.h"
#include "calling/screens/calling_language.h"
#include "calling/screens/calling_style.h"
#include "calling/screens/my_timer.h"
#include "calling/session/current_call_bloc.h"
#include "ui/assets/kit_assets.h"
#include "ui/scaffold/my_animated_switcher.h"
#include "ui/scaffold/my_scaffold.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

// Stays outside the namespaces because Q_INIT_RESOURCE declares an external function and cannot be
// used inside one.
static void sipCallScreenInitResources()
{
    Q_INIT_RESOURCE(calling_icons);
}

namespace zara::calling {

namespace {

// Casts only the numbers from 0 up to bluetooth; -1 or a number above that becomes unknown instead
// of an AudioRoute without a name. A route added after bluetooth needs this bound moved.
AudioRoute nativeRouteOfPort(int port)
{
    return port >= 0 && port <= int(AudioRoute::bluetooth) ? AudioRoute(port) : AudioRoute::unknown;
}

} // namespace

SipCallProcessing::SipCallProcessing(SipCall call, std::weak_ptr<SipHelper> helper,
                                     CurrentCallBloc &currentCall, SipCallProcessingPorts ports,
                                     QWidget *parent)
    : QWidget(parent)
    , m_call(std::move(call))
    , m_helper(std::move(helper))
    , m_currentCall(&currentCall)
    , m_ports(std::move(ports))
{
    sipCallScreenInitResources();
    if (!m_ports.failureToast)
        m_ports.failureToast = [](const QString &text) { MyToast::show(text, MyToastType::fail); };

    MyScaffold::Options frame;
    frame.type = MyScaffoldType::backgroundImage;
    frame.builder = [this](QWidget *context, double, double, const RelativeUnit &sy,
                           const RelativeUnit &sx) { return build(context, sy, sx); };
    auto *scaffold = new MyScaffold(std::move(frame), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    // The helper receives a raw pointer to this screen, so the destructor has to take it back
    // before the object is gone.
    if (auto helperNow = m_helper.lock())
        helperNow->addListener(this);
    connect(m_currentCall, &BlocBase::stateChanged, this, [this] { refresh(); });
    // Start-up waits for the event loop, so a failure toast or a refresh cannot happen inside the
    // constructor. With this as the context object, the call is dropped if the screen is deleted
    // first.
    QTimer::singleShot(0, this, [this] { startUp(); });
}

SipCallProcessing::~SipCallProcessing()
{
    if (auto helper = m_helper.lock())
        helper->removeListener(this);
}

// Prefers the call held by the bloc, which follows later changes. m_call is the one given at
// construction and serves while the bloc is gone, is not in CallLoaded or holds no call.
SipCall SipCallProcessing::currentCall() const
{
    if (m_currentCall) {
        if (const auto *loaded = std::get_if<CallLoaded>(&m_currentCall->state());
            loaded && loaded->sipCall)
            return *loaded->sipCall;
    }
    return m_call;
}

// A helper that is gone counts as not incoming, so controlArea() then no longer offers the answer
// buttons.
bool SipCallProcessing::helperIncoming() const
{
    auto helper = m_helper.lock();
    return helper && helper->isIncoming();
}

// The log gets the step and the error text; the person gets one general message, whatever the
// cause.
void SipCallProcessing::failed(const char *what, const std::exception &error)
{
    qWarning().noquote() << "Native call screen:" << what << "failed:" << error.what();
    m_ports.failureToast(callingTexts(this).text(CallingText::unachievable));
}

// ---- what a person sees ----

QString SipCallProcessing::remoteText() const
{
    // The sources are tried in order: the name of the call, then the dialled target, then the
    // number of the call.
    const SipCall call = currentCall();
    if (!call.name.isEmpty())
        return call.name;
    const HidePhoneNumberOptions masking =
        m_ports.masking ? m_ports.masking() : HidePhoneNumberOptions{};
    const std::optional<QString> target =
        m_ports.targetName ? m_ports.targetName() : std::optional<QString>();
    // A target with letters is taken for a name and shown whole; one without letters is taken for
    // a number and goes through the masking.
    if (target)
        return CallPhoneRules::containsLetters(*target) ? *target
                                                        : PhoneMasking::show(*target, masking);
    // Up to 8 characters are shown as they are; from 9 on the masking options apply.
    return call.number.size() > 8 ? PhoneMasking::show(call.number, masking) : call.number;
}

QString SipCallProcessing::statusText() const
{
    return m_timer ? m_timer->text() : QString();
}

QString SipCallProcessing::controlArea() const
{
    // Answering is offered only while all three hold: the helper reports an incoming call, the
    // type is still connecting, and the pick-up callback has not run. m_ending plays no part here,
    // so declining leaves this area in place until a state report changes m_type.
    if (helperIncoming() && m_type == MyTimerType::connecting && !m_pickedUp)
        return QStringLiteral("incoming");
    if (m_type == MyTimerType::failed || m_type == MyTimerType::end)
        return QStringLiteral("empty");
    return QStringLiteral("controls");
}

QWidget *SipCallProcessing::control(const QString &name) const
{
    return CallScreenParts::find(m_switcher, name);
}

// ---- building ----

QWidget *SipCallProcessing::build(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx)
{
    // The units are kept because buildControls() also runs from later refreshes, which have none
    // to pass.
    m_sy = sy;
    m_sx = sx;
    auto *page = new QWidget(context);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(px(sx(CallingStyle::screenSide)), px(sy(CallingStyle::screenTop)),
                               px(sx(CallingStyle::screenSide)), 0);
    column->setSpacing(px(sy(CallingStyle::summaryGap)));

    // The transfer badge at the top right has no action.
    auto *badge = new PlainLabel;
    const double badgeSide = sy(CallingStyle::transferBadge);
    badge->setPixmap(KitAssets::pixmap(QString::fromLatin1(CallingStyle::transferPhoneIcon),
                                       QSizeF(badgeSide, badgeSide),
                                       QColor::fromRgba(CallingStyle::screenText)));
    column->addWidget(badge, 0, Qt::AlignRight);

    // Also appends the label to the column, so the order of the style() calls is the order on the
    // screen: the remote party first, then the status line.
    const auto style = [&](QLabel *label, double size, int weight) {
        label->setFont(AppFonts::inter(sy(size), weight));
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgba(CallingStyle::screenText));
        label->setPalette(palette);
        column->addWidget(label);
    };
    m_remoteLabel = new PlainLabel;
    style(m_remoteLabel, CallingStyle::remoteFont, CallingStyle::remoteWeight);
    MyTimer::Sources sources{m_ports.targetPhone, m_ports.masking};
    m_timer = new MyTimer(*m_currentCall, std::move(sources));
    style(m_timer, CallingStyle::statusFont, CallingStyle::statusWeight);
    column->addSpacing(px(sy(CallingStyle::controlsTop)));

    m_switcher = CallScreenParts::fadeSwitcher();
    column->addWidget(m_switcher, 1);
    // The switcher is new and empty. Without clearing the remembered look, refresh() would find it
    // unchanged and leave the button area blank.
    m_shownLook.clear();
    refresh();
    return page;
}

// Returns a new widget without a parent, which refresh() hands to the switcher. Route and mute
// state are copied into the buttons here, so a change shows only after another build.
QWidget *SipCallProcessing::buildControls()
{
    const RelativeUnit sy = m_sy;
    const RelativeUnit sx = m_sx;
    const QString shown = controlArea();
    if (shown == QLatin1String("empty"))
        return new QWidget;
    if (shown == QLatin1String("incoming"))
        return CallScreenParts::incomingArea(
            sy, sx, [this] { answer(); }, [this] { endCall(); });
    auto *area = new QWidget;
    QGridLayout *grid = CallScreenParts::controlGrid(area, sy, sx);
    const auto add = [&](int row, int column, CallScreenParts::Control control) {
        grid->addWidget(CallScreenParts::control(sy, std::move(control)), row, column,
                        Qt::AlignHCenter | Qt::AlignTop);
    };
    const auto icon = [](const char *path) { return QString::fromLatin1(path); };
    // The arguments of add() are row, then column, giving two rows of three. The audio button's
    // flag is set for every route except receiver, unknown included.
    add(0, 0,
        {CallScreenParts::routeCaption(m_route),
         QStringLiteral("Audio output"),
         CallScreenParts::routeIcon(m_route),
         m_route != AudioRoute::receiver,
         {},
         [this] { changeAudio(); }});
    add(1, 0,
        {QStringLiteral("Thêm"), QStringLiteral("Add"), icon(CallingStyle::addIcon), false, {}, [] {
         }});
    add(0, 1,
        {QStringLiteral("Ghi chú"),
         QStringLiteral("Note"),
         icon(CallingStyle::noteIcon),
         false,
         {},
         [] {}});
    add(1, 1,
        {QStringLiteral("Kết thúc"), QStringLiteral("End"), icon(CallingStyle::callEndIcon), false,
         CallingStyle::endFill, [this] { endCall(); }});
    add(0, 2,
        {QStringLiteral("Tắt mic"),
         QStringLiteral("Mute"),
         icon(CallingStyle::micOffIcon),
         m_muted,
         {},
         [this] { toggleMute(); }});
    add(1, 2,
        {QStringLiteral("Tạm dừng"),
         QStringLiteral("Pause"),
         icon(CallingStyle::numberKeyIcon),
         false,
         {},
         [] {}});
    return CallScreenParts::centred(area);
}

void SipCallProcessing::refresh()
{
    // The label is missing until build() has run, and the QPointer turns null if the page is
    // destroyed; in both cases there is nothing to update.
    if (!m_remoteLabel)
        return;
    m_remoteLabel->setText(remoteText());
    // Once m_ending is set it hides m_type from the status line, so later reports no longer change
    // the phase shown there. The button area still follows m_type.
    m_timer->setPhase(m_ending ? MyTimerType::ending : m_type, helperIncoming());
    // The key holds each value that buildControls() reads from the call state. Muting turns
    // "controls 0 1" into "controls 1 1" and causes a rebuild, while a bloc change that leaves the
    // key alone keeps the present buttons. A new input to the buttons must be added here too, or
    // they go stale.
    const QString look =
        QStringLiteral("%1 %2 %3").arg(controlArea()).arg(m_muted).arg(int(m_route));
    if (look != m_shownLook && m_switcher) {
        m_shownLook = look;
        m_switcher->setChild(buildControls());
    }
}

void SipCallProcessing::setType(MyTimerType type)
{
    m_type = type;
    refresh();
}

// ---- start-up and the helper's reports ----

void SipCallProcessing::startUp()
{
    // The audio output as the service reports it; without a service the route stays.
    AudioOutputService unserved;
    // The local service stands in when the port is null, so the code below needs no null checks.
    AudioOutputService *audio = m_ports.audio ? m_ports.audio : &unserved;
    try {
        const QList<int> inputs = audio->availableInputs();
        // A first guess that remains only if currentOutput() throws. With inputs 0 and 2 and a
        // current output of 1, the route is 2 for a moment and then 1.
        if (!inputs.isEmpty())
            m_route = nativeRouteOfPort(inputs.last());
        m_route = nativeRouteOfPort(audio->currentOutput());
    } catch (const AudioOutputService::Unavailable &) {
        // Caught ahead of the general handler so that a missing service is only logged, without a
        // failure toast.
        qInfo().noquote() << "Native call screen: no audio output service";
    } catch (const std::exception &error) {
        failed("reading the audio output", error);
    }
    const SipCall call = currentCall();
    const auto *loaded = m_currentCall ? std::get_if<CallLoaded>(&m_currentCall->state()) : nullptr;
    // The screen can open in the middle of a call, so the type comes from the call's present
    // state. A timer in the bloc counts as accepted even if the state still says progress.
    if (call.state == CallSipState::accepted || call.state == CallSipState::confirmed ||
        (loaded && loaded->timer))
        m_type = MyTimerType::accepted;
    else if (call.state == CallSipState::progress)
        m_type = helperIncoming() ? MyTimerType::connecting : MyTimerType::progress;
    else
        m_type = MyTimerType::connecting;
    refresh();
}

// Only the state is used; the call's details come from currentCall() during the refresh.
void SipCallProcessing::callStateChanged(const SipCall &, CallSipState state)
{
    switch (state) {
    case CallSipState::progress:
        // An incoming call stays at connecting during progress, because controlArea() shows the
        // answer buttons only for that type.
        setType(helperIncoming() ? MyTimerType::connecting : MyTimerType::progress);
        break;
    case CallSipState::accepted:
    case CallSipState::confirmed:
        setType(MyTimerType::accepted);
        break;
    case CallSipState::ended:
        setType(MyTimerType::end);
        break;
    case CallSipState::failed:
        setType(MyTimerType::failed);
        break;
    default:
        refresh();
        break;
    }
}

// ---- controls ----

void SipCallProcessing::answer()
{
    auto helper = m_helper.lock();
    if (!helper)
        return;
    // The callback may run after the screen is gone, so it holds a guarded pointer instead of
    // this. The first refresh after it has run replaces the answer buttons.
    QPointer<SipCallProcessing> self(this);
    helper->pickUpCall([self] {
        if (self)
            self->m_pickedUp = true;
    });
    refresh();
}

// Serves both End and Decline. The ending phase is shown before hangUp(), so it is already in
// place if the helper reports back during that call.
void SipCallProcessing::endCall()
{
    m_ending = true;
    refresh();
    if (auto helper = m_helper.lock())
        helper->hangUp();
}

void SipCallProcessing::toggleMute()
{
    auto helper = m_helper.lock();
    if (!helper)
        return;
    // The helper is told first and the flag flips afterwards; m_muted is this screen's own record
    // and is not read back from the helper. Without a helper the early return keeps the two from
    // drifting apart.
    if (m_muted)
        helper->unmute();
    else
        helper->mute();
    m_muted = !m_muted;
    refresh();
}

void SipCallProcessing::changeAudio()
{
    AudioOutputService unserved;
    AudioOutputService *audio = m_ports.audio ? m_ports.audio : &unserved;
    try {
        // Only receiver leads to speaker; speaker, bluetooth and unknown all lead back to
        // receiver. The route is stored after the service call returns, so an exception leaves the
        // old caption and icon in place.
        if (m_route == AudioRoute::receiver) {
            audio->changeToSpeaker();
            m_route = AudioRoute::speaker;
        } else {
            audio->changeToReceiver();
            m_route = AudioRoute::receiver;
        }
    } catch (const std::exception &error) {
        failed("changing the audio output", error);
    }
    refresh();
}

} // namespace zara::calling
