#include "calling/screens/web_rtc_call_processing.h"

#include "calling/call_log_model.h"
#include "calling/call_phone_rules.h"
#include "calling/calling_repository.h"
#include "calling/current_call_bloc.h"
#include "calling/screens/calling_style.h"
#include "calling/screens/floating_call_bubble.h"
#include "calling/stop_watch_timer.h"
#include "platform/guarded_zone.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"
#include "ui/buttons/my_icon_circle_button.h"
#include "ui/call_buttons/incoming_button.h"
#include "ui/scaffold/my_animated_switcher.h"
#include "ui/scaffold/my_scaffold.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

static void callScreenInitResources()
{
    Q_INIT_RESOURCE(calling_icons);
}

namespace zara {

namespace {

// A region that runs its action on a click.
class CallScreenTapArea final : public QWidget
{
public:
    explicit CallScreenTapArea(std::function<void()> onTap, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (m_onTap && rect().contains(event->position().toPoint()))
            m_onTap();
        event->accept();
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

private:
    std::function<void()> m_onTap;
};

// The dimmed layer under a sheet and the sheet's white card at the bottom.
class CallScreenSheetLayer final : public QWidget
{
public:
    CallScreenSheetLayer(QWidget *content, double radius, std::function<void()> onOutside,
                         QWidget *parent)
        : QWidget(parent)
        , m_content(content)
        , m_radius(radius)
        , m_onOutside(std::move(onOutside))
    {
        content->setParent(this);
    }

    void place()
    {
        const int h = std::min(height() * 4 / 5, std::max(m_content->sizeHint().height(), 1));
        m_content->setGeometry(0, height() - h, width(), h);
        m_content->show();
    }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor::fromRgba(CallingStyle::sheetScrim));
        QPainterPath card;
        const QRectF box = QRectF(m_content->geometry()).adjusted(0, 0, 0, m_radius);
        card.addRoundedRect(box, m_radius, m_radius);
        p.fillPath(card, QColor::fromRgba(CallingStyle::sheetFill));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!m_content->geometry().contains(event->position().toPoint()) && m_onOutside)
            QTimer::singleShot(0, this, m_onOutside);
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

private:
    QWidget *m_content;
    double m_radius;
    std::function<void()> m_onOutside;
};

QString callScreenRouteLabel(AudioRoute route)
{
    switch (route) {
    case AudioRoute::bluetooth:
        return QStringLiteral("Bluetooth");
    case AudioRoute::headphones:
        return QStringLiteral("Tai nghe");
    default:
        return QStringLiteral("Loa ngoài");
    }
}

const char *callScreenRouteIcon(AudioRoute route)
{
    switch (route) {
    case AudioRoute::bluetooth:
        return CallingStyle::bluetoothIcon;
    case AudioRoute::headphones:
        return CallingStyle::headphonesIcon;
    default:
        return CallingStyle::speakerIcon;
    }
}

} // namespace

WebRtcCallProcessing::WebRtcCallProcessing(std::shared_ptr<SipUaCall> call,
                                           WebRtcCallProcessingPorts ports, QWidget *parent)
    : QWidget(parent)
    , m_call(std::move(call))
    , m_ports(std::move(ports))
{
    callScreenInitResources();
    if (!m_ports.audio)
        m_ports.audio = AudioRouteChannel::unserved();
    if (!m_ports.failureToast) {
        m_ports.failureToast = [](const QString &text) { MyToast::show(text, MyToastType::fail); };
    }

    MyScaffold::Options frame;
    frame.type = MyScaffoldType::backgroundImage;
    frame.builder = [this](QWidget *context, double, double, const RelativeUnit &sy,
                           const RelativeUnit &sx) { return build(context, sy, sx); };
    auto *scaffold = new MyScaffold(std::move(frame), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    // When first shown: the look-up, the listener, the call-kit's report, then the start-up
    // after the first frame.
    const auto phone = [this]() -> QString {
        const QString identity = m_call ? m_call->remoteIdentity() : QString();
        if (CallPhoneRules::isValidVietnamPhoneNumber(identity))
            return identity;
        const auto target = m_ports.targetName ? m_ports.targetName() : std::nullopt;
        if (target && CallPhoneRules::isValidVietnamPhoneNumber(*target))
            return *target;
        return {};
    }();
    if (!phone.isEmpty())
        lookUp(phone);
    if (m_ports.agent)
        m_ports.agent->addListener(this);
    m_callKitAccepted = m_ports.callKitAccepted && m_ports.callKitAccepted();
    QTimer::singleShot(0, this, [this] { startUp(); });

    if (m_ports.currentCall) {
        connect(m_ports.currentCall, &BlocBase::stateChanged, this, [this] { refresh(); });
    }
}

WebRtcCallProcessing::~WebRtcCallProcessing()
{
    *m_alive = false;
    if (m_ports.agent)
        m_ports.agent->removeListener(this);
}

QString WebRtcCallProcessing::text(const char *vi, const char *en) const
{
    const bool vietnamese = m_ports.vietnamese && m_ports.vietnamese();
    return QString::fromUtf8(vietnamese ? vi : en);
}

QString WebRtcCallProcessing::mask(const QString &number) const
{
    return m_ports.maskNumber ? m_ports.maskNumber(number) : number;
}

bool WebRtcCallProcessing::isIncoming() const
{
    return m_call && m_call->directionText().toUpper() == QLatin1String("INCOMING");
}

// ---- what is shown ----

QString WebRtcCallProcessing::remoteText() const
{
    const QString display = m_call ? m_call->remoteDisplayName() : QString();
    if (!display.isEmpty())
        return display;
    const auto target = m_ports.targetName ? m_ports.targetName() : std::nullopt;
    if (target)
        return CallPhoneRules::containsLetters(*target) ? *target : mask(*target);
    const QString identity = m_call ? m_call->remoteIdentity() : QString();
    if (!identity.isEmpty())
        return mask(identity);
    return text("Không xác định", "Unknown");
}

QString WebRtcCallProcessing::customerNameText() const
{
    if (m_customer.data && m_customer.data->customer_info)
        return m_customer.data->customer_info->name;
    return {};
}

QString WebRtcCallProcessing::statusText() const
{
    const MyTimerType type = m_ending ? MyTimerType::ending : m_labelType;
    switch (type) {
    case MyTimerType::accepted: {
        if (!m_ports.currentCall || !m_ports.currentCall->hasCall())
            return {};
        if (m_elapsedMs < 0)
            return text("Đang kết nối...", "Connecting...") + QStringLiteral("...");
        return FloatingCallBubble::formatElapsed(m_elapsedMs);
    }
    case MyTimerType::ending:
        return text("Đang kết thúc...", "Ending...");
    case MyTimerType::connecting:
    case MyTimerType::progress: {
        QString label = isIncoming() ? text("Đang gọi đến...", "Incoming call...")
                                     : text("Đang gọi", "Calling");
        const QString number = m_call ? m_call->remoteIdentity() : QString();
        if (!number.isEmpty())
            label += QLatin1Char(' ') + (number.size() > 8 ? mask(number) : number);
        return label + QStringLiteral("...");
    }
    case MyTimerType::end:
        return text("Kết thúc cuộc gọi", "End call");
    case MyTimerType::failed:
        return isIncoming() ? text("Đã từ chối", "Rejected") : text("Đã kết thúc", "Ended");
    }
    return {};
}

QString WebRtcCallProcessing::controlArea() const
{
    if (isIncoming() && !m_answered && m_labelType != MyTimerType::accepted)
        return QStringLiteral("incoming");
    if (m_labelType == MyTimerType::failed || m_labelType == MyTimerType::end)
        return QStringLiteral("empty");
    return QStringLiteral("controls");
}

QWidget *WebRtcCallProcessing::control(const QString &englishLabel) const
{
    if (!m_switcher || !m_switcher->child())
        return nullptr;
    for (auto *w : m_switcher->child()->findChildren<QWidget *>()) {
        if (w->property("controlLabel").toString() == englishLabel)
            return w;
    }
    return nullptr;
}

// ---- building ----

QWidget *WebRtcCallProcessing::build(QWidget *context, const RelativeUnit &sy,
                                     const RelativeUnit &sx)
{
    m_sy = sy;
    m_sx = sx;
    auto *page = new QWidget(context);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(px(sx(16)), px(sy(CallingStyle::screenTop)), px(sx(16)), 0);
    column->setSpacing(0);

    auto *summary = new CallScreenTapArea([this] { showCustomerPanel(); });
    auto *summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(0, 0, 0, 0);
    summaryColumn->setSpacing(px(sy(CallingStyle::summaryGap)));
    const auto makeLabel = [&](double size, int weight) {
        auto *label = new QLabel;
        label->setFont(AppFonts::inter(sy(size), weight));
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgba(CallingStyle::screenText));
        label->setPalette(palette);
        summaryColumn->addWidget(label);
        return label;
    };
    m_nameLabel = makeLabel(CallingStyle::customerNameFont, 500);
    m_remoteLabel = makeLabel(CallingStyle::remoteFont, 700);
    m_statusLabel = makeLabel(CallingStyle::statusFont, 400);

    // The purchase block has a tap of its own that does nothing.
    m_purchaseBlock = new CallScreenTapArea([] {});
    auto *purchaseRow = new QHBoxLayout(m_purchaseBlock);
    purchaseRow->setContentsMargins(0, 0, 0, 0);
    purchaseRow->setSpacing(px(sx(12)));
    m_purchaseKeys = new QLabel;
    m_purchaseValues = new QLabel;
    for (QLabel *label : {m_purchaseKeys.data(), m_purchaseValues.data()}) {
        label->setFont(AppFonts::inter(sy(CallingStyle::purchaseFont)));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_purchaseKeys->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_purchaseValues->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    purchaseRow->addWidget(m_purchaseKeys, 1);
    purchaseRow->addWidget(m_purchaseValues, 1);
    summaryColumn->addWidget(m_purchaseBlock);
    column->addWidget(summary);
    column->addSpacing(px(sy(CallingStyle::controlsTop)));

    // A plain fade between control areas.
    m_shownLook.clear();
    m_switcher = new MyAnimatedSwitcher(
        nullptr, [](QPainter &p, const QPixmap &child, const QRectF &area, double t) {
            p.setOpacity(t);
            p.drawPixmap(area.topLeft(), child);
        });
    column->addWidget(m_switcher, 1);
    m_shownArea.clear();
    refresh();
    return page;
}

QWidget *WebRtcCallProcessing::buildControls()
{
    const RelativeUnit sy = m_sy;
    const RelativeUnit sx = m_sx;
    auto *area = new QWidget;
    if (m_shownArea == QLatin1String("empty"))
        return area;
    if (m_shownArea == QLatin1String("incoming")) {
        auto *column = new QVBoxLayout(area);
        column->setContentsMargins(0, px(sy(CallingStyle::incomingTop)), 0, 0);
        auto *slider = new IncomingButton(
            sy, sx, [this] { answer(); }, [this] { endCall(); });
        slider->setProperty("controlLabel", QStringLiteral("incoming"));
        column->addWidget(slider, 0, Qt::AlignHCenter | Qt::AlignTop);
        column->addStretch(1);
        return area;
    }

    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(px(sx(CallingStyle::controlColumnGap)));
    grid->setVerticalSpacing(px(sy(CallingStyle::controlRowGap)));
    const auto add = [&](int row, int column, const QString &vi, const QString &en,
                         const char *icon, bool on, std::optional<QRgb> fill,
                         std::function<void()> onTap, const QString &label = {}) {
        auto *cell = new QWidget;
        auto *stack = new QVBoxLayout(cell);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(px(sy(8)));
        MyIconCircleButton::Options options;
        options.icon = QString::fromLatin1(icon);
        options.onTap = std::move(onTap);
        options.size = CallingStyle::controlDiameter;
        options.backgroundColor = QColor::fromRgba(
            fill.value_or(on ? CallingStyle::controlHighlight : CallingStyle::controlFill));
        options.color =
            QColor::fromRgba(on ? CallingStyle::controlIconOn : CallingStyle::controlIcon);
        auto *button = new MyIconCircleButton(sy, options);
        button->setProperty("controlLabel", en);
        button->setProperty("highlighted", on);
        stack->addWidget(button, 0, Qt::AlignHCenter);
        auto *caption = new QLabel(label.isEmpty() ? text(vi.toUtf8(), en.toUtf8()) : label);
        caption->setFont(AppFonts::inter(sy(CallingStyle::controlLabelFont)));
        caption->setAlignment(Qt::AlignHCenter);
        stack->addWidget(caption);
        grid->addWidget(cell, row, column, Qt::AlignHCenter | Qt::AlignTop);
    };
    add(0, 0, QStringLiteral("Chuyển máy"), QStringLiteral("Call transfer"),
        CallingStyle::referIcon, false, {}, [this] { showTransfer(); });
    add(
        1, 0, QString(), QStringLiteral("Audio output"), callScreenRouteIcon(m_route),
        m_route != AudioRoute::receiver, {}, [this] { changeAudio(); },
        callScreenRouteLabel(m_route));
    add(0, 1, QStringLiteral("Giữ máy"), QStringLiteral("Pause"),
        m_held ? CallingStyle::holdOnIcon : CallingStyle::holdIcon, m_held, {},
        [this] { toggleHold(); });
    add(1, 1, QStringLiteral("Kết thúc"), QStringLiteral("Finish"), CallingStyle::callEndIcon,
        false, CallingStyle::endFill, [this] { endCall(); });
    add(0, 2, QStringLiteral("Tắt mic"), QStringLiteral("Off Mic"), CallingStyle::micOffIcon,
        m_muted, {}, [this] { toggleMute(); });
    add(1, 2, QStringLiteral("Bàn phím"), QStringLiteral("Key board"), CallingStyle::keypadIcon,
        false, {}, [this] { showKeypad(); });
    auto *outer = new QWidget;
    auto *centre = new QVBoxLayout(outer);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(area, 0, Qt::AlignHCenter | Qt::AlignTop);
    centre->addStretch(1);
    return outer;
}

void WebRtcCallProcessing::rebuildControls()
{
    if (!m_switcher)
        return;
    m_shownArea = controlArea();
    m_switcher->setChild(buildControls());
}

void WebRtcCallProcessing::refresh()
{
    // The running time of the current call.
    const auto *loaded =
        m_ports.currentCall ? std::get_if<CallLoaded>(&m_ports.currentCall->state()) : nullptr;
    QObject::disconnect(m_timerConnection);
    if (loaded && loaded->timer) {
        m_elapsedMs = loaded->timer->elapsedMs();
        m_timerConnection =
            connect(loaded->timer.get(), &StopWatchTimer::elapsedChanged, this, [this](qint64 ms) {
                m_elapsedMs = ms;
                if (m_statusLabel)
                    m_statusLabel->setText(statusText());
            });
    } else {
        m_elapsedMs = -1;
    }
    if (!m_remoteLabel)
        return;
    m_nameLabel->setText(customerNameText());
    m_nameLabel->setVisible(!customerNameText().isEmpty());
    m_remoteLabel->setText(remoteText());
    m_statusLabel->setText(statusText());
    QStringList keys;
    QStringList values;
    if (m_customer.data && m_customer.data->customer_info) {
        const calling::CustomerInfo &info = *m_customer.data->customer_info;
        if (!info.last_purchase_date.isEmpty()) {
            keys << text("Ngày mua gần nhất", "Recent purchase date");
            values << info.last_purchase_date;
        }
        if (!info.rank.isEmpty()) {
            keys << text("Hạng thành viên", "Membership");
            values << info.rank;
        }
    }
    m_purchaseKeys->setText(keys.join(QLatin1Char('\n')));
    m_purchaseValues->setText(values.join(QLatin1Char('\n')));
    m_purchaseBlock->setVisible(!keys.isEmpty());
    // Rebuild the control area when what it shows changed.
    const QString area = controlArea();
    const QString look =
        QStringLiteral("%1 %2 %3 %4").arg(area).arg(m_muted).arg(m_held).arg(int(m_route));
    if (area != m_shownArea || look != m_shownLook) {
        m_shownLook = look;
        rebuildControls();
    }
}

// ---- start-up ----

void WebRtcCallProcessing::startUp()
{
    auto alive = m_alive;
    spawn(
        [this, alive]() -> QCoro::Task<> {
            auto audio = m_ports.audio;
            AudioRoute route = m_route;
            try {
                const QString current = co_await audio->currentOutput();
                const QStringList available = co_await audio->availableOutputs();
                route = current == QLatin1String("bluetooth")    ? AudioRoute::bluetooth
                        : current == QLatin1String("headphones") ? AudioRoute::headphones
                        : current == QLatin1String("speaker")    ? AudioRoute::speaker
                                                                 : AudioRoute::receiver;
                if (*alive)
                    m_route = route;
                if (available.contains(QLatin1String("bluetooth"))) {
                    co_await audio->changeTo(AudioRoute::bluetooth);
                    route = AudioRoute::bluetooth;
                } else {
                    co_await audio->changeTo(AudioRoute::speaker);
                    route = AudioRoute::speaker;
                }
                if (*alive)
                    m_route = route;
            } catch (const std::exception &error) {
                qDebug().noquote()
                    << "Error initializing audio output: " + QString::fromUtf8(error.what());
            }
            if (!*alive)
                co_return;
            const CallSipState state = m_call ? m_call->state() : CallSipState::none;
            const bool established =
                state == CallSipState::accepted || state == CallSipState::confirmed;
            const bool fromNotification =
                m_ports.acceptedFromNotification && m_ports.acceptedFromNotification();
            const bool cached = m_ports.cachedCallState && m_ports.cachedCallState();
            if (fromNotification || (cached && !established) || m_callKitAccepted)
                answer();
            const auto *loaded = m_ports.currentCall
                                     ? std::get_if<CallLoaded>(&m_ports.currentCall->state())
                                     : nullptr;
            if (established || fromNotification || (loaded && loaded->timer))
                m_labelType = MyTimerType::accepted;
            else if (state == CallSipState::progress || state == CallSipState::stream)
                m_labelType = m_call->remoteDisplayName().isEmpty() ? MyTimerType::progress
                                                                    : MyTimerType::connecting;
            else
                m_labelType = MyTimerType::connecting;
            m_muted = loaded ? loaded->isMuted : false;
            refresh();
        },
        QStringLiteral("WebRtcCallProcessing start-up"));
}

// ---- the customer look-up ----

void WebRtcCallProcessing::lookUp(const QString &phone)
{
    if (!CallPhoneRules::isValidPhoneNumber(phone) || !m_ports.repository) {
        m_customer = calling::CustomerDetailModel1{};
        m_loadedPhone = phone;
        refresh();
        return;
    }
    auto alive = m_alive;
    auto repository = m_ports.repository();
    const qint64 number = CallPhoneRules::lookupNumber(phone);
    spawn(
        [this, alive, repository, number, phone]() -> QCoro::Task<> {
            calling::CustomerDetailModel1 detail;
            try {
                detail = co_await repository->getCustomerDetail(number);
            } catch (const std::exception &error) {
                if (*alive)
                    fail("customer look-up", error);
                co_return;
            }
            if (!*alive)
                co_return;
            m_customer = std::move(detail);
            m_loadedPhone = phone;
            refresh();
        },
        QStringLiteral("WebRtcCallProcessing look-up"));
}

void WebRtcCallProcessing::onCallEvent(const CallLogModel &event)
{
    // Only the signed-in user's event about this call's number reloads the summary.
    if (!event.data.data)
        return;
    const auto user = m_ports.signedInUserId ? m_ports.signedInUserId() : std::nullopt;
    if (!user || event.userId != *user)
        return;
    const QString phone = event.data.data->phone;
    if (!CallPhoneRules::isValidVietnamPhoneNumber(phone))
        return;
    const auto target = m_ports.targetName ? m_ports.targetName() : std::nullopt;
    const QString identity = m_call ? m_call->remoteIdentity() : QString();
    const auto sameNumber = [](const QString &a, const QString &b) {
        return !a.isEmpty() && !b.isEmpty() &&
               CallPhoneRules::lookupNumber(a) % 1000000000 ==
                   CallPhoneRules::lookupNumber(b) % 1000000000;
    };
    if (!sameNumber(phone, identity) && !(target && sameNumber(phone, *target)))
        return;
    lookUp(phone);
}

// ---- engine reports ----

void WebRtcCallProcessing::callStateChanged(const std::shared_ptr<SipUaCall> &call,
                                            CallSipState state)
{
    if (call != m_call)
        return;
    switch (state) {
    case CallSipState::progress:
    case CallSipState::stream:
        m_labelType =
            call->remoteDisplayName().isEmpty() ? MyTimerType::progress : MyTimerType::connecting;
        m_answered = true;
        break;
    case CallSipState::accepted:
    case CallSipState::confirmed:
        m_labelType = MyTimerType::accepted;
        m_answered = true;
        break;
    case CallSipState::ended:
        m_labelType = MyTimerType::end;
        break;
    case CallSipState::failed:
        m_labelType = MyTimerType::failed;
        break;
    default:
        return;
    }
    refresh();
    if ((state == CallSipState::ended || state == CallSipState::failed) && !m_closing) {
        m_closing = true;
        closeSheet();
        Q_EMIT closeRequested();
        if (m_ports.currentCall)
            m_ports.currentCall->add(CurrentCallReset{});
    }
}

// ---- controls ----

void WebRtcCallProcessing::fail(const char *what, const std::exception &error)
{
    qWarning().noquote() << QStringLiteral("Call screen: %1 failed: %2")
                                .arg(QLatin1String(what), QString::fromUtf8(error.what()));
    m_ports.failureToast(text("Không thể thực hiện!", "Unachievable!"));
}

void WebRtcCallProcessing::answer()
{
    // Only a call that is ringing for us can be answered.
    if (!m_call || m_call->direction() != SipUaCall::Direction::incoming ||
        m_call->isEstablished() || m_call->isFinished())
        return;
    m_answered = true;
    refresh();
    auto alive = m_alive;
    auto call = m_call;
    spawn(
        [this, alive, call]() -> QCoro::Task<> {
            try {
                co_await call->answer();
            } catch (const std::exception &error) {
                if (*alive)
                    fail("answer", error);
            }
        },
        QStringLiteral("WebRtcCallProcessing answer"));
}

void WebRtcCallProcessing::endCall()
{
    m_ending = true;
    refresh();
    try {
        if (!m_call)
            throw std::runtime_error("no call");
        m_call->hangup();
    } catch (const std::exception &) {
        const auto *loaded =
            m_ports.currentCall ? std::get_if<CallLoaded>(&m_ports.currentCall->state()) : nullptr;
        if (loaded && loaded->webRtcCall) {
            try {
                loaded->webRtcCall->hangup();
            } catch (const std::exception &) {
            }
        }
    }
}

void WebRtcCallProcessing::toggleMute()
{
    try {
        if (m_muted)
            m_call->unmute();
        else
            m_call->mute();
        m_muted = !m_muted;
        refresh();
    } catch (const std::exception &error) {
        fail("mute", error);
    }
}

void WebRtcCallProcessing::toggleHold()
{
    auto alive = m_alive;
    auto call = m_call;
    const bool held = m_held;
    spawn(
        [this, alive, call, held]() -> QCoro::Task<> {
            try {
                if (held)
                    co_await call->unhold();
                else
                    co_await call->hold();
            } catch (const std::exception &error) {
                if (*alive)
                    fail("hold", error);
                co_return;
            }
            if (!*alive)
                co_return;
            m_held = !held;
            refresh();
        },
        QStringLiteral("WebRtcCallProcessing hold"));
}

void WebRtcCallProcessing::changeAudio()
{
    const AudioRoute next = m_route == AudioRoute::receiver || m_route == AudioRoute::bluetooth
                                ? AudioRoute::speaker
                                : AudioRoute::receiver;
    auto alive = m_alive;
    auto audio = m_ports.audio;
    spawn(
        [this, alive, audio, next]() -> QCoro::Task<> {
            try {
                co_await audio->changeTo(next);
            } catch (const std::exception &error) {
                qDebug().noquote() << "Error changing audio: " + QString::fromUtf8(error.what());
                co_return;
            }
            if (!*alive)
                co_return;
            m_route = next;
            refresh();
        },
        QStringLiteral("WebRtcCallProcessing audio"));
}

void WebRtcCallProcessing::keypadText(const QString &text)
{
    const QString before = m_keypadText;
    m_keypadText = text;
    if (text.size() != before.size() + 1 || !text.startsWith(before))
        return; // a deletion (or a replaced text) sends nothing
    try {
        m_call->sendDtmf(text.right(1));
    } catch (const std::exception &error) {
        fail("DTMF", error);
    }
}

void WebRtcCallProcessing::submitTransfer(const QString &target)
{
    const QString digits = CallPhoneRules::dialable(target);
    const QString domain = m_ports.agent ? QString::fromUtf8(m_ports.agent->domain()) : QString();
    if (digits.isEmpty() || domain.isEmpty()) {
        fail("transfer", std::invalid_argument("not a dialable target: " + target.toStdString()));
        return;
    }
    const QString uri = QStringLiteral("sip:%1@%2").arg(digits, domain);
    auto alive = m_alive;
    auto call = m_call;
    spawn(
        [this, alive, call, uri]() -> QCoro::Task<> {
            try {
                co_await call->refer(uri);
            } catch (const std::exception &error) {
                if (*alive)
                    fail("transfer", error);
            }
        },
        QStringLiteral("WebRtcCallProcessing transfer"));
}

// ---- sheets and the customer panel ----

void WebRtcCallProcessing::closeSheet()
{
    if (m_sheet)
        m_sheet->deleteLater();
    m_sheet = nullptr;
}

void WebRtcCallProcessing::placeSheet()
{
    if (!m_sheet)
        return;
    m_sheet->setGeometry(rect());
    m_sheet->raise();
    m_sheet->show();
    static_cast<CallScreenSheetLayer *>(m_sheet.data())->place();
}

void WebRtcCallProcessing::showKeypad()
{
    if (!m_ports.makeInCallKeypad)
        return;
    closeSheet();
    m_keypadText.clear();
    QWidget *keypad = m_ports.makeInCallKeypad([this](const QString &t) { keypadText(t); });
    m_sheet = new CallScreenSheetLayer(
        keypad, CallingStyle::sheetRadius, [this] { closeSheet(); }, this);
    placeSheet();
}

void WebRtcCallProcessing::showTransfer()
{
    if (!m_ports.makeReferKeypad)
        return;
    closeSheet();
    QWidget *keypad = m_ports.makeReferKeypad([this](const QString &t) { submitTransfer(t); });
    m_sheet = new CallScreenSheetLayer(
        keypad, CallingStyle::sheetRadius, [this] { closeSheet(); }, this);
    placeSheet();
}

void WebRtcCallProcessing::showCustomerPanel()
{
    if (!m_ports.makeCustomerPanel)
        return;
    closeSheet();
    const calling::CustomerData data = m_customer.data.value_or(calling::CustomerData{});
    QWidget *panel = m_ports.makeCustomerPanel(data, m_loadedPhone);
    m_sheet = new CallScreenSheetLayer(
        panel, CallingStyle::sheetRadius, [this] { closeSheet(); }, this);
    placeSheet();
}

void WebRtcCallProcessing::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeSheet();
}

} // namespace zara
