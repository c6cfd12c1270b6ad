/*
 * Shows one call full screen and turns taps into events for the call session. Data flows in a
 * circle: a tap adds an event to the session, the session's state change calls onSession(), and
 * refresh() rereads view() to update labels and controls. Keypad, transfer and customer panels
 * come from factories in the ports and share a single sheet slot, so opening one closes another.
 * When the followed call ends or fails, the screen closes its sheet and emits closeRequested()
 * once; it does not close itself.
 */
#include "calling/screens/web_rtc_call_processing.h"

#include "calling/call_log/call_log_model.h"
#include "calling/phone/call_phone_rules.h"
#include "calling/screens/call_screen_parts.h"
#include "calling/screens/calling_language.h"
#include "calling/screens/calling_style.h"
#include "calling/screens/floating_call_bubble.h"
#include "calling/session/call_session_bloc.h"
#include "ui/call_buttons/incoming_button.h"
#include "ui/scaffold/my_animated_switcher.h"
#include "ui/scaffold/my_scaffold.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

// This stays outside every namespace because Q_INIT_RESOURCE declares a global function and does
// not work from within one.
static void callScreenInitResources()
{
    Q_INIT_RESOURCE(calling_icons);
}

namespace zara::calling {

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
        // Accepting the release keeps it from reaching the parent. The purchase block relies on
        // this: it lies inside the summary, whose own tap would otherwise open the customer panel.
        event->accept();
    }
    // Qt sends the release to the widget that accepted the press, so this has to accept it.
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
        // The layer takes ownership of the content, which is therefore deleted with it.
        // Reparenting also hides a widget, which is why place() calls show().
        content->setParent(this);
    }

    void place()
    {
        // The content gets its hinted height, at least 1 and at most the given percentage of the
        // layer. If the layer were 800 high and the limit 90 percent, a hint of 1000 would give
        // 720, and a hint of -1 would give 1.
        const int h = std::min(height() * CallingStyle::sheetMaxHeightPercent / 100,
                               std::max(m_content->sizeHint().height(), 1));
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
        // The box reaches one radius below the content, so its lower round corners fall outside
        // the layer and the card looks square at the bottom.
        const QRectF box = QRectF(m_content->geometry()).adjusted(0, 0, 0, m_radius);
        card.addRoundedRect(box, m_radius, m_radius);
        p.fillPath(card, QColor::fromRgba(CallingStyle::sheetFill));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The action closes the sheet, that is, this very layer, so it waits until the handler has
        // returned. Binding the timer to this drops the action if the layer goes first.
        if (!m_content->geometry().contains(event->position().toPoint()) && m_onOutside)
            QTimer::singleShot(0, this, m_onOutside);
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

private:
    QWidget *m_content;
    double m_radius;
    std::function<void()> m_onOutside;
};

} // namespace

WebRtcCallProcessing::WebRtcCallProcessing(std::shared_ptr<SipUaCall> call,
                                           CallSessionBloc &session,
                                           WebRtcCallProcessingPorts ports, QWidget *parent)
    : QWidget(parent)
    , m_call(std::move(call))
    , m_session(&session)
    , m_ports(std::move(ports))
{
    callScreenInitResources();
    // A default is filled in so that onSession() can call failureToast without testing it.
    if (!m_ports.failureToast) {
        m_ports.failureToast = [](const QString &text) { MyToast::show(text, MyToastType::fail); };
    }

    MyScaffold::Options frame;
    frame.type = MyScaffoldType::backgroundImage;
    // The scaffold calls this with the scaling units, so the labels exist only once build() has
    // run; refresh() checks for that.
    frame.builder = [this](QWidget *context, double, double, const RelativeUnit &sy,
                           const RelativeUnit &sx) { return build(context, sy, sx); };
    auto *scaffold = new MyScaffold(std::move(frame), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);

    // The connection is made before the open event is added, so the state change that event causes
    // is not missed.
    connect(m_session, &BlocBase::stateChanged, this, [this] { onSession(); });
    m_session->add(CallSessionOpen{m_call});
}

WebRtcCallProcessing::~WebRtcCallProcessing() = default;

QString WebRtcCallProcessing::text(CallingText entry) const
{
    return callingTexts(this).text(entry);
}

QString WebRtcCallProcessing::mask(const QString &number) const
{
    return m_ports.maskNumber ? m_ports.maskNumber(number) : number;
}

// Falls back to a shared default record when the session does not follow this call, so callers can
// read fields without a null test. Use isFollowed() to tell the two cases apart.
const CallSessionLive &WebRtcCallProcessing::view() const
{
    static const CallSessionLive unknown;
    const CallSessionLive *live = m_session ? m_session->liveOf(m_call) : nullptr;
    return live ? *live : unknown;
}

bool WebRtcCallProcessing::isFollowed() const
{
    return m_session && m_session->liveOf(m_call);
}

std::optional<QString> WebRtcCallProcessing::targetName() const
{
    return m_session ? partyOf(m_session->state()).name : std::nullopt;
}

// ---- what is shown ----

QString WebRtcCallProcessing::remoteText() const
{
    // The first source that has something wins: the call's own display name, the session's target,
    // the call's number, then the "unknown" text. A target with letters is a name and stays
    // readable, while one without letters is treated as a number and goes through mask().
    const QString &display = view().remoteName;
    if (!display.isEmpty())
        return display;
    const auto target = targetName();
    if (target)
        return CallPhoneRules::containsLetters(*target) ? *target : mask(*target);
    const QString &identity = view().remoteNumber;
    if (!identity.isEmpty())
        return mask(identity);
    return text(CallingText::unknown);
}

QString WebRtcCallProcessing::customerNameText() const
{
    const CustomerDetailModel1 &customer = view().customer;
    if (customer.data && customer.data->customer_info)
        return customer.data->customer_info->name;
    return {};
}

QString WebRtcCallProcessing::statusText() const
{
    const CallSessionLive &v = view();
    // The ending flag overrides the phase, so a call being hung up shows "ending" even while its
    // phase is still accepted.
    const MyTimerType type = v.ending ? MyTimerType::ending : v.phase;
    switch (type) {
    case MyTimerType::accepted: {
        if (!v.current)
            return {};
        // A negative elapsed time means the call is accepted but has no running time to show yet.
        if (v.elapsedMs < 0)
            return text(CallingText::connecting) + QStringLiteral("...");
        return FloatingCallBubble::formatElapsed(v.elapsedMs);
    }
    case MyTimerType::ending:
        return text(CallingText::ending);
    case MyTimerType::connecting:
    case MyTimerType::progress: {
        QString label = v.incoming ? text(CallingText::incomingCall) : text(CallingText::calling);
        const QString &number = v.remoteNumber;
        // Numbers of up to 8 characters are shown in full: "12345678" stays as it is, while
        // "123456789" goes through mask().
        if (!number.isEmpty())
            label += QLatin1Char(' ') + (number.size() > 8 ? mask(number) : number);
        return label + QStringLiteral("...");
    }
    case MyTimerType::end:
        return text(CallingText::endCall);
    case MyTimerType::failed:
        return v.incoming ? text(CallingText::rejected) : text(CallingText::ended);
    }
    return {};
}

QString WebRtcCallProcessing::controlArea() const
{
    const CallSessionLive &v = view();
    // The returned names are compared as strings in buildControls(), so a renamed area must be
    // changed in both places.
    if (v.incoming && !v.answered && v.phase != MyTimerType::accepted)
        return QStringLiteral("incoming");
    if (v.phase == MyTimerType::failed || v.phase == MyTimerType::end)
        return QStringLiteral("empty");
    return QStringLiteral("controls");
}

QWidget *WebRtcCallProcessing::control(const QString &englishLabel) const
{
    return CallScreenParts::find(m_switcher, englishLabel);
}

// ---- building ----

QWidget *WebRtcCallProcessing::build(QWidget *context, const RelativeUnit &sy,
                                     const RelativeUnit &sx)
{
    // The units are kept because rebuildControls() needs them long after this call has returned.
    m_sy = sy;
    m_sx = sx;
    auto *page = new QWidget(context);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(px(sx(CallingStyle::screenSide)), px(sy(CallingStyle::screenTop)),
                               px(sx(CallingStyle::screenSide)), 0);
    column->setSpacing(0);

    auto *summary = new CallScreenTapArea([this] { showCustomerPanel(); });
    auto *summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(0, 0, 0, 0);
    summaryColumn->setSpacing(px(sy(CallingStyle::summaryGap)));
    const auto makeLabel = [&](double size, int weight) {
        auto *label = new PlainLabel;
        label->setFont(AppFonts::inter(sy(size), weight));
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
        // The labels let clicks through, so a tap on the text reaches the summary area beneath.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgba(CallingStyle::screenText));
        label->setPalette(palette);
        summaryColumn->addWidget(label);
        return label;
    };
    m_nameLabel = makeLabel(CallingStyle::customerNameFont, CallingStyle::customerNameWeight);
    m_remoteLabel = makeLabel(CallingStyle::remoteFont, CallingStyle::remoteWeight);
    m_statusLabel = makeLabel(CallingStyle::statusFont, CallingStyle::statusWeight);

    // The purchase block has a tap of its own that does nothing.
    m_purchaseBlock = new CallScreenTapArea([] {});
    auto *purchaseRow = new QHBoxLayout(m_purchaseBlock);
    purchaseRow->setContentsMargins(0, 0, 0, 0);
    purchaseRow->setSpacing(px(sx(CallingStyle::purchaseColumnGap)));
    m_purchaseKeys = new PlainLabel;
    m_purchaseValues = new PlainLabel;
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
    // The new switcher is empty. With both remembered values cleared, the refresh() below sees a
    // difference and fills it.
    m_switcher = CallScreenParts::fadeSwitcher();
    column->addWidget(m_switcher, 1);
    m_shownArea.clear();
    refresh();
    return page;
}

// Builds the widget for m_shownArea, which the caller has to set first. The result has no parent
// until the switcher takes it.
QWidget *WebRtcCallProcessing::buildControls()
{
    const RelativeUnit sy = m_sy;
    const RelativeUnit sx = m_sx;
    if (m_shownArea == QLatin1String("empty"))
        return new QWidget;
    if (m_shownArea == QLatin1String("incoming"))
        return CallScreenParts::incomingArea(
            sy, sx, [this] { answer(); }, [this] { endCall(); });
    auto *area = new QWidget;

    QGridLayout *grid = CallScreenParts::controlGrid(area, sy, sx);
    // Each control shows its caption; its English name marks it for tests.
    const auto add = [&](int row, int column, const QString &caption, const QString &name,
                         const QString &icon, bool on, std::optional<QRgb> fill,
                         std::function<void()> onTap) {
        QWidget *cell =
            CallScreenParts::control(sy, {caption, name, icon, on, fill, std::move(onTap)});
        grid->addWidget(cell, row, column, Qt::AlignHCenter | Qt::AlignTop);
    };
    const CallingTexts &english = CallingTexts::english();
    // Pairs the caption in the current language with the English one, so control() finds a button
    // by the same name in either language.
    const auto control = [&](CallingText entry) {
        return std::pair(text(entry), english.text(entry));
    };
    const auto [transferCaption, transferName] = control(CallingText::callTransfer);
    add(0, 0, transferCaption, transferName, CallingStyle::referIcon, false, {},
        [this] { showTransfer(); });
    const CallSessionLive &v = view();
    // The audio button counts as on for any route except the receiver.
    add(1, 0, CallScreenParts::routeCaption(v.route), QStringLiteral("Audio output"),
        CallScreenParts::routeIcon(v.route), v.route != AudioRoute::receiver, {},
        [this] { changeAudio(); });
    const auto [holdCaption, holdName] = control(CallingText::pause);
    add(0, 1, holdCaption, holdName, v.held ? CallingStyle::holdOnIcon : CallingStyle::holdIcon,
        v.held, {}, [this] { toggleHold(); });
    const auto [endCaption, endName] = control(CallingText::finish);
    add(1, 1, endCaption, endName, CallingStyle::callEndIcon, false, CallingStyle::endFill,
        [this] { endCall(); });
    const auto [muteCaption, muteName] = control(CallingText::micOff);
    add(0, 2, muteCaption, muteName, CallingStyle::micOffIcon, v.muted, {},
        [this] { toggleMute(); });
    const auto [keypadCaption, keypadName] = control(CallingText::keyboard);
    add(1, 2, keypadCaption, keypadName, CallingStyle::keypadIcon, false, {},
        [this] { showKeypad(); });
    return CallScreenParts::centred(area);
}

void WebRtcCallProcessing::rebuildControls()
{
    if (!m_switcher)
        return;
    // The area is stored before building because buildControls() reads it.
    m_shownArea = controlArea();
    m_switcher->setChild(buildControls());
}

// The session changed: show it, tell of new failures, and ask to close once the call is over.
void WebRtcCallProcessing::onSession()
{
    // This runs even when the call is not followed, so the labels then fall back to the default
    // record.
    refresh();
    if (!isFollowed())
        return;
    const CallSessionLive &v = view();
    // A negative count means no failure total has been seen yet. The first total is taken as the
    // baseline without a toast: if it is 2, nothing is shown, and a later total of 4 gives two
    // toasts.
    if (m_toldFailures < 0)
        m_toldFailures = v.failures;
    for (; m_toldFailures < v.failures; ++m_toldFailures)
        m_ports.failureToast(text(CallingText::unachievable));
    // Later state changes can report the same final phase again, so m_closing keeps the signal to
    // a single emission.
    if ((v.phase == MyTimerType::end || v.phase == MyTimerType::failed) && !m_closing) {
        m_closing = true;
        closeSheet();
        Q_EMIT closeRequested();
    }
}

void WebRtcCallProcessing::refresh()
{
    // The session can change before the scaffold has built the page; there is nothing to update
    // then.
    if (!m_remoteLabel)
        return;
    m_nameLabel->setText(customerNameText());
    // An empty name is hidden rather than left blank, so that it takes no room in the column.
    m_nameLabel->setVisible(!customerNameText().isEmpty());
    m_remoteLabel->setText(remoteText());
    m_statusLabel->setText(statusText());
    QStringList keys;
    QStringList values;
    const CallSessionLive &v = view();
    if (v.customer.data && v.customer.data->customer_info) {
        const CustomerInfo &info = *v.customer.data->customer_info;
        if (!info.last_purchase_date.isEmpty()) {
            keys << text(CallingText::recentPurchaseDate);
            values << info.last_purchase_date;
        }
        if (!info.rank.isEmpty()) {
            keys << text(CallingText::membership);
            values << info.rank;
        }
    }
    // Each key was added together with its value, so line n on the left belongs to line n on the
    // right.
    m_purchaseKeys->setText(keys.join(QLatin1Char('\n')));
    m_purchaseValues->setText(values.join(QLatin1Char('\n')));
    m_purchaseBlock->setVisible(!keys.isEmpty());
    // Rebuild the control area when what it shows changed.
    const QString area = controlArea();
    // The key holds just what the controls display, for example "controls 1 0 0" for a muted call
    // that is not held on route 0. Elapsed time is left out, so a ticking timer does not rebuild
    // the buttons under the user's finger. Anything new that the buttons display has to be added
    // here.
    const QString look =
        QStringLiteral("%1 %2 %3 %4").arg(area).arg(v.muted).arg(v.held).arg(int(v.route));
    if (area != m_shownArea || look != m_shownLook) {
        m_shownLook = look;
        rebuildControls();
    }
}

// ---- events ----

void WebRtcCallProcessing::onCallEvent(const CallLogModel &event)
{
    // A log event without data has no phone to pass on and is dropped.
    if (!event.data.data || !m_session)
        return;
    m_session->add(CallSessionCallLogged{event.userId, event.data.data->phone});
}

void WebRtcCallProcessing::answer()
{
    if (m_session && isFollowed())
        m_session->add(CallSessionAnswer{});
}

void WebRtcCallProcessing::endCall()
{
    // Unlike the other actions, hanging up does not require the session to follow this call.
    if (m_session)
        m_session->add(CallSessionHangUp{});
}

void WebRtcCallProcessing::toggleMute()
{
    if (m_session && isFollowed())
        m_session->add(CallSessionToggleMute{});
}

void WebRtcCallProcessing::toggleHold()
{
    if (m_session && isFollowed())
        m_session->add(CallSessionToggleHold{});
}

void WebRtcCallProcessing::changeAudio()
{
    if (m_session && isFollowed())
        m_session->add(CallSessionChangeRoute{});
}

// Works out the typed digit by comparing the new text with the previous one. "12" becoming "123"
// sends "3"; "123" becoming "12", or "12" becoming "1245", sends nothing. The new text is stored
// in every case, so the next comparison starts from what the keypad shows.
void WebRtcCallProcessing::keypadText(const QString &text)
{
    const QString before = m_keypadText;
    m_keypadText = text;
    if (text.size() != before.size() + 1 || !text.startsWith(before))
        return; // a deletion (or a replaced text) sends nothing
    if (m_session && isFollowed())
        m_session->add(CallSessionDigit{text.right(1)});
}

void WebRtcCallProcessing::submitTransfer(const QString &target)
{
    if (m_session && isFollowed())
        m_session->add(CallSessionTransfer{target});
}

// ---- sheets and the customer panel ----

void WebRtcCallProcessing::closeSheet()
{
    // Deletion is deferred because this can be reached while the sheet is still handling an event.
    // Clearing the pointer at once makes placeSheet() skip the dying layer.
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
    // Called directly because setting an unchanged size sends no resize event, which would leave
    // the content unplaced. The cast holds because the show methods put nothing but a
    // CallScreenSheetLayer into m_sheet.
    static_cast<CallScreenSheetLayer *>(m_sheet.data())->place();
}

void WebRtcCallProcessing::showKeypad()
{
    // Without a factory the tap does nothing, and a sheet that is already open stays.
    if (!m_ports.makeInCallKeypad)
        return;
    closeSheet();
    // Cleared before the new keypad exists, so that its first digit is compared with an empty
    // text.
    m_keypadText.clear();
    QWidget *keypad = m_ports.makeInCallKeypad([this](const QString &t) { keypadText(t); },
                                               callingSpeaksVietnamese(this));
    m_sheet = new CallScreenSheetLayer(
        keypad, CallingStyle::sheetRadius, [this] { closeSheet(); }, this);
    placeSheet();
}

void WebRtcCallProcessing::showTransfer()
{
    if (!m_ports.makeReferKeypad)
        return;
    // The old sheet goes first because m_sheet is overwritten below, and closeSheet() could then
    // no longer reach it.
    closeSheet();
    QWidget *keypad = m_ports.makeReferKeypad([this](const QString &t) { submitTransfer(t); },
                                              callingSpeaksVietnamese(this));
    m_sheet = new CallScreenSheetLayer(
        keypad, CallingStyle::sheetRadius, [this] { closeSheet(); }, this);
    placeSheet();
}

void WebRtcCallProcessing::showCustomerPanel()
{
    if (!m_ports.makeCustomerPanel)
        return;
    closeSheet();
    // A customer that is not loaded becomes an empty record, so the factory is called with a
    // CustomerData in either case.
    const CustomerData data = view().customer.data.value_or(CustomerData{});
    QWidget *panel =
        m_ports.makeCustomerPanel(data, view().loadedPhone, callingSpeaksVietnamese(this));
    m_sheet = new CallScreenSheetLayer(
        panel, CallingStyle::sheetRadius, [this] { closeSheet(); }, this);
    placeSheet();
}

void WebRtcCallProcessing::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // An open sheet is not in the layout, so it has to be fitted to the new size by hand.
    placeSheet();
}

} // namespace zara::calling
