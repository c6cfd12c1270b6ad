/*
 * Shows one entry of a call history as a row that unfolds into a detail panel, and lets the user
 * call or message the other party back. The constructor builds both parts once from the call and
 * the ports, then queues a check that colours the recording dot. Static helpers turn the raw call
 * into an icon, a label, a name and a masked number, so they can be used without a card. A press
 * on the info ring folds or unfolds the panel, while one elsewhere on the row opens the
 * confirmation sheet. Ports are optional, and each is tested before it is called.
 */
#include "calling/screens/my_call_info_card.h"

#include "calling/localization/calling_texts.h"
#include "calling/phone/phone_masking.h"
#include "calling/screens/calling_language.h"
#include "calling/screens/calling_style.h"
#include "ui/assets/kit_assets.h"
#include "ui/dates/date.h"
#include "ui/dates/date_time_extension.h"
#include "ui/l10n/ui_kit_texts.h"
#include "ui/media/media_player_port.h"
#include "ui/media/my_audio_player.h"
#include "ui/sheets/my_bottom_sheet.h"
#include "ui/text/plain_label.h"

#include <QDateTime>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace zara::calling {

namespace {

QString callCardIconPath(const QString &file)
{
    return QStringLiteral("assets/icons/") + file;
}

QLabel *callCardLabel(const QString &text, double size, int weight, QRgb color, QWidget *parent)
{
    auto *label = new PlainLabel(text, parent);
    QFont font = label->font();
    // Qt rejects a pixel size of zero or less, which a small scale could round down to.
    font.setPixelSize(qMax(1, qRound(size)));
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    QPalette looks = label->palette();
    looks.setColor(QPalette::WindowText, QColor::fromRgba(color));
    label->setPalette(looks);
    return label;
}

// The platform's audio-output router: this desktop has none to ask, so it reports "unknown".
enum class CallCardOutput { unknown, earpiece, loudspeaker, headphones, bluetooth };
CallCardOutput callCardCurrentOutput()
{
    return CallCardOutput::unknown;
}

} // namespace

MyCallInfoCard::MyCallInfoCard(RelativeUnit sx, RelativeUnit sy, MyCall call, bool divider,
                               MyCallCardPorts ports, QWidget *parent, bool expanded)
    : QWidget(parent)
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
    , m_call(std::move(call))
    , m_divider(divider)
    , m_ports(std::move(ports))
{
    setObjectName(QStringLiteral("MyCallInfoCard"));
    build();
    // Has to follow build, since toggle works on the panel and the hint created there. The
    // expandedChanged it emits goes out before a caller can connect to this card.
    if (expanded)
        toggle();
    QPointer<MyCallInfoCard> self(this);
    // Queued so that the probe starts from the event loop, after the constructor has returned.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                self->checkAudio();
        },
        Qt::QueuedConnection);
}

MyCallInfoCard::~MyCallInfoCard() = default;

// Picks the icon and label from a table of three status groups by five type groups. ANSWERED with
// LOCAL_IN gives call_in.png and the internal incoming label; a status outside the two known ones,
// the empty one included, with OUT gives call_cancel.png and the cancelled label.
MyCallInfoCard::Look MyCallInfoCard::lookOf(const QString &status, const QString &callType)
{
    struct Row
    {
        const char *status; // nullptr: any other
        const char *type;   // nullptr: any other
        Look look;
    };
    static const Row rows[] = {
        {"ANSWERED", "OUT", {"call_out.png", CallingText::callOutgoing}},
        {"ANSWERED", "LOCAL_OUT", {"call_out.png", CallingText::callOutgoingInternal}},
        {"ANSWERED", "IN", {"call_in.png", CallingText::callIncoming}},
        {"ANSWERED", "LOCAL_IN", {"call_in.png", CallingText::callIncomingInternal}},
        {"ANSWERED", nullptr, {"call_in.png", CallingText::callOutgoingInternal}},
        {"BUSY", "OUT", {"call_rejected.png", CallingText::callRejected}},
        {"BUSY", "LOCAL_OUT", {"call_rejected.png", CallingText::callRejectedInternal}},
        {"BUSY", "IN", {"missed_call.png", CallingText::callMissed}},
        {"BUSY", "LOCAL_IN", {"missed_call.png", CallingText::callMissedInternal}},
        {"BUSY", nullptr, {"missed_call.png", CallingText::callRejectedInternal}},
        {nullptr, "OUT", {"call_cancel.png", CallingText::callCanceled}},
        {nullptr, "LOCAL_OUT", {"call_cancel.png", CallingText::callCanceledInternal}},
        {nullptr, "IN", {"missed_call.png", CallingText::callMissed}},
        {nullptr, "LOCAL_IN", {"missed_call.png", CallingText::callMissedInternal}},
        {nullptr, nullptr, {"missed_call.png", CallingText::callMissed}},
    };
    // A nullptr in the table isn't a wildcard: it matches only values outside the known ones. That
    // keeps the rows exclusive, so their order doesn't matter. A new status or type needs its rows
    // and its place in these two tests.
    const bool knownStatus = status == QLatin1String("ANSWERED") || status == QLatin1String("BUSY");
    const bool knownType = callType == QLatin1String("OUT") ||
                           callType == QLatin1String("LOCAL_OUT") ||
                           callType == QLatin1String("IN") || callType == QLatin1String("LOCAL_IN");
    for (const Row &row : rows) {
        const bool statusMatches = row.status ? status == QLatin1String(row.status) : !knownStatus;
        const bool typeMatches = row.type ? callType == QLatin1String(row.type) : !knownType;
        if (statusMatches && typeMatches)
            return row.look;
    }
    // The fifteen rows cover each combination, so this only gives the function a value on its
    // formal last path.
    return rows[std::size(rows) - 1].look;
}

QString MyCallInfoCard::shortName(const QString &name)
{
    // Counts code points rather than UTF-16 units, so that the cut can't split a surrogate pair. A
    // name of 14 stays whole; one of 15 becomes its first 14 and three dots.
    const QList<uint> points = name.toUcs4();
    if (points.size() < 15)
        return name;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), 14) +
           QStringLiteral("...");
}

// Keeps prefix characters at the front and, for a negative suffix, that many at the end. With 3
// and -2, "0912345678" has its tail start at 10 - 2 = 8 and becomes "091****78". A suffix of zero
// or more shows no tail. The stars are always four, whatever the number of hidden digits, and an
// empty number gives just the stars.
QString MyCallInfoCard::getHiddenPhone(qint64 prefix, qint64 suffix, const QString &number)
{
    const qint64 length = number.size();
    // The bounds keep both cuts inside the number when the options ask for more characters than it
    // has.
    const qint64 head = qBound<qint64>(0, prefix, length);
    const qint64 tailStart = qBound<qint64>(0, length + qMin<qint64>(suffix, 0), length);
    const QString tail = suffix < 0 ? number.mid(tailStart) : QString();
    return number.left(head) + QStringLiteral("****") + tail;
}

// Accepts a recording only if it parses strictly, uses https and names exactly the session's host,
// ignoring case; a subdomain is refused. sessionHost must be a bare host name, because a scheme or
// port in it would never match. Both the player and the probe depend on this test, so neither
// requests an address it refuses.
bool MyCallInfoCard::mayFetchRecording(const QString &record, const QString &sessionHost)
{
    if (record.isEmpty() || sessionHost.isEmpty())
        return false;
    const QUrl url(record, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") &&
           url.host().compare(sessionHost, Qt::CaseInsensitive) == 0;
}

// The party is the other side of the call: the caller when it came in, the receiver when it went
// out. partyNumber follows the same rule, and the two must stay in step.
QString MyCallInfoCard::partyName(const MyCall &call)
{
    return call.isIncoming() ? call.callerInfo.name : call.receiverInfo.name;
}

QString MyCallInfoCard::partyNumber(const MyCall &call)
{
    return call.isIncoming() ? call.callerInfo.src : call.receiverInfo.des;
}

QString MyCallInfoCard::shownName(const MyCall &call, const HidePhoneNumberOptions &options)
{
    if (!partyName(call).isEmpty())
        return shortName(partyName(call));
    // A nameless party is shown by number, and that number is masked first so that the name line
    // doesn't reveal what the number line hides.
    return shortName(getHiddenPhone(options.prefix, options.suffix, partyNumber(call)));
}

bool MyCallInfoCard::vietnamese() const
{
    return callingSpeaksVietnamese(this);
}

QString MyCallInfoCard::shownName() const
{
    return shownName(m_call, m_ports.masking ? m_ports.masking() : HidePhoneNumberOptions{});
}

QString MyCallInfoCard::iconFile() const
{
    return lookOf(m_call.statusInfo.status, m_call.typeInfo.callType).icon;
}

QString MyCallInfoCard::label() const
{
    const Look look = lookOf(m_call.statusInfo.status, m_call.typeInfo.callType);
    return CallingTexts::of(vietnamese()).text(look.label);
}

// Empty when the call has no positive duration, because build then creates no such label.
QString MyCallInfoCard::durationText() const
{
    return m_duration ? m_duration->text() : QString();
}

// Creates all child widgets and must run only once per card. Widths and side margins scale with
// sx, while heights, fonts and icons scale with sy; a missing scale leaves values as they are.
void MyCallInfoCard::build()
{
    const auto sy = [this](double v) { return m_sy ? m_sy(v) : v; };
    const auto sx = [this](double v) { return m_sx ? m_sx(v) : v; };
    const bool vi = vietnamese();
    const CallingTexts &texts = CallingTexts::of(vi);
    // The table may be missing, in which case the two date texts and the duration stay empty while
    // the rest of the card is still built.
    auto table = ui::UiKitTexts::of(this);
    // callDate is in seconds since the epoch, and the result is in local time, so the clock below
    // shows the user's own time.
    const QDateTime date = QDateTime::fromSecsSinceEpoch(m_call.callDate);
    const HidePhoneNumberOptions options =
        m_ports.masking ? m_ports.masking() : HidePhoneNumberOptions{};

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(
        qRound(sx(CallingStyle::historyCardSide)), qRound(sy(CallingStyle::historyCardTop)),
        qRound(sx(CallingStyle::historyCardSide)), qRound(sy(CallingStyle::historyCardTop)));
    outer->setSpacing(qRound(sy(CallingStyle::historyCardGap)));

    m_row = new QWidget(this);
    auto *row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(sx(CallingStyle::historyRowGap)));
    auto *icon = new PlainLabel(m_row);
    icon->setObjectName(QStringLiteral("callIcon"));
    const double iconSize = sy(CallingStyle::historyIcon);
    icon->setPixmap(KitAssets::pixmap(callCardIconPath(iconFile()), QSizeF(iconSize, iconSize)));
    icon->setFixedSize(qRound(iconSize), qRound(iconSize));
    row->addWidget(icon);
    auto *names = new QVBoxLayout;
    names->setSpacing(qRound(sy(CallingStyle::historyNamesGap)));
    m_name =
        callCardLabel(shownName(), sy(CallingStyle::historyNameFont), 700, AppColors::black, m_row);
    m_name->setObjectName(QStringLiteral("partyName"));
    names->addWidget(m_name);
    auto *number = callCardLabel(PhoneMasking::show(partyNumber(m_call), options),
                                 sy(CallingStyle::historyNumberFont), 400, AppColors::black, m_row);
    number->setObjectName(QStringLiteral("partyNumber"));
    names->addWidget(number);
    row->addLayout(names, 1);
    m_hint =
        callCardLabel(table ? DateTimeExtension::shortHintTime(date, *table) : QString(),
                      sy(CallingStyle::historyHintFont), 400, CallingStyle::historyHint, m_row);
    m_hint->setObjectName(QStringLiteral("timeHint"));
    row->addWidget(m_hint);
    // The info icon: an "i" in a thin grey ring.
    auto *info = callCardLabel(QStringLiteral("i"), sy(CallingStyle::historyInfoFont), 700,
                               CallingStyle::historyHint, m_row);
    info->setObjectName(QStringLiteral("infoIcon"));
    const int ring = qRound(sy(CallingStyle::historyInfoRing));
    info->setFixedSize(ring, ring);
    info->setAlignment(Qt::AlignCenter);
    // Half the side as corner radius turns the square label into a circle. The id selector
    // confines the border to this label.
    info->setStyleSheet(QStringLiteral("#infoIcon { border: %1 solid %2; border-radius: %3; }")
                            .arg(cssPx(CallingStyle::historyInfoPen),
                                 QColor::fromRgba(CallingStyle::historyHint).name(),
                                 cssPx(ring / 2)));
    info->setCursor(Qt::PointingHandCursor);
    // Kept as a member because mousePressEvent tests the press against its geometry.
    m_info = info;
    row->addWidget(info);
    outer->addWidget(m_row);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("detailPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(QStringLiteral("#detailPanel { background: white; border: 1px solid "
                                          "%1; border-radius: %2; }")
                               .arg(QColor::fromRgba(CallingStyle::historyDivider).name(),
                                    cssPx(qRound(sy(CallingStyle::historyPanelCorner)))));
    auto *panel = new QVBoxLayout(m_panel);
    panel->setContentsMargins(
        qRound(sx(CallingStyle::historyPanelSide)), qRound(sy(CallingStyle::historyPanelPadding)),
        qRound(sx(CallingStyle::historyPanelSide)), qRound(sy(CallingStyle::historyPanelPadding)));
    panel->setSpacing(qRound(sy(CallingStyle::historyPanelGap)));
    auto *header = new QHBoxLayout;
    header->addWidget(
        callCardLabel(table ? DateTimeExtension::longHintTime(date, *table) : QString(),
                      sy(CallingStyle::historyDetailFont), 600, AppColors::black, m_panel));
    header->addStretch(1);
    m_dot = new PlainLabel(m_panel);
    m_dot->setObjectName(QStringLiteral("recordingDot"));
    m_dot->setFixedSize(qRound(sy(CallingStyle::historyDot)), qRound(sy(CallingStyle::historyDot)));
    header->addWidget(m_dot);
    panel->addLayout(header);

    // The trailing space is part of the text: it separates the clock from the label and is
    // measured along with it for the duration's indent.
    const QString clock = date.toString(QStringLiteral("HH:mm "));
    auto *callLine = new QHBoxLayout;
    callLine->setSpacing(0);
    callLine->addWidget(
        callCardLabel(clock, sy(CallingStyle::historyDetailFont), 400, AppColors::black, m_panel));
    auto *labelText =
        callCardLabel(label(), sy(CallingStyle::historyDetailFont), 700, AppColors::black, m_panel);
    labelText->setObjectName(QStringLiteral("callLabel"));
    callLine->addWidget(labelText);
    callLine->addStretch(1);
    panel->addLayout(callLine);
    if (m_call.time.duration > 0) {
        auto *durationLine = new QHBoxLayout;
        durationLine->setSpacing(0);
        // The width of the clock keeps the duration under the label.
        auto *clockWidth = callCardLabel(clock, sy(CallingStyle::historyDetailFont), 400,
                                         AppColors::black, m_panel);
        durationLine->addSpacing(clockWidth->fontMetrics().horizontalAdvance(clock));
        delete clockWidth;
        m_duration = callCardLabel(
            table ? Date::getTimeFromSeconds(m_call.time.duration, *table) : QString(),
            sy(CallingStyle::historyFactFont), 400, CallingStyle::historyHint, m_panel);
        m_duration->setObjectName(QStringLiteral("duration"));
        durationLine->addWidget(m_duration);
        durationLine->addStretch(1);
        panel->addLayout(durationLine);
    }
    panel->addSpacing(qRound(sy(m_call.record.isEmpty() ? CallingStyle::historyRecordGap
                                                        : CallingStyle::historyPlayerGap)));
    if (!m_call.record.isEmpty()) {
        // The player gets a guarded pointer, so its callback does nothing once the card is gone.
        QPointer<MyCallInfoCard> self(this);
        // Only a recording of the session's server over https plays; another shows a player
        // that plays nothing.
        const QString host = m_ports.sessionHost ? m_ports.sessionHost() : QString();
        const QString playable = mayFetchRecording(m_call.record, host) ? m_call.record : QString();
        m_player = new MyAudioPlayer(
            m_sy, m_sx, playable, AudioCallTimes{m_call.time.callTime, m_call.time.duration},
            [self] {
                // Sound moves from the earpiece to the loudspeaker, never back.
                if (self && callCardCurrentOutput() == CallCardOutput::earpiece)
                    qDebug().noquote() << "myCallInfo _changeAudio earpiece";
            },
            m_panel);
        panel->addWidget(m_player);
    }
    auto *line = new QFrame(m_panel);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(
        QStringLiteral("color: %1;").arg(QColor::fromRgba(CallingStyle::historyDivider).name()));
    panel->addWidget(line);
    // The user's own side, the mirror of partyNumber: the receiver's number for an incoming call,
    // the caller's for an outgoing one.
    const QString ownNumber = m_call.isIncoming() ? m_call.receiverInfo.des : m_call.callerInfo.src;
    const std::pair<QString, QString> facts[] = {
        {texts.text(CallingText::switchboard),
         m_call.did.number + QStringLiteral(" - ") + m_call.did.context},
        {texts.text(CallingText::internalNumber), ownNumber},
        {texts.text(CallingText::dialAlias), m_call.dial},
    };
    for (const auto &[name, value] : facts) {
        auto *fact = new QHBoxLayout;
        fact->setSpacing(0);
        fact->addWidget(callCardLabel(name + QStringLiteral(": "),
                                      sy(CallingStyle::historyFactFont), 700,
                                      CallingStyle::historyHint, m_panel));
        auto *shown =
            callCardLabel(value, sy(CallingStyle::historyFactFont), 400, AppColors::black, m_panel);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        fact->addWidget(shown, 1);
        panel->addLayout(fact);
    }
    // Cards start folded; toggle relies on this matching the initial value of m_expanded.
    m_panel->setVisible(false);
    outer->addWidget(m_panel);

    // Starts in the unreachable colour, and only a successful probe in checkAudio changes it.
    m_dot->setStyleSheet(QStringLiteral("background: %1; border-radius: %2;")
                             .arg(QColor::fromRgba(CallingStyle::historyDotUnreachable).name(),
                                  cssPx(m_dot->width() / 2)));
    setCursor(Qt::PointingHandCursor);
}

// Loads the recording's address into a player of its own, without starting playback, to learn
// whether it can be reached. The answer comes later through the player's signals, and the dot
// shows the latest one.
void MyCallInfoCard::checkAudio()
{
    const QString host = m_ports.sessionHost ? m_ports.sessionHost() : QString();
    if (!mayFetchRecording(m_call.record, host))
        return; // nothing to probe, or not ours to fetch: the dot stays red
    m_probe = MediaPlayerPort::create();
    QPointer<MyCallInfoCard> self(this);
    // Shared by both signals; the guard covers an answer that arrives after the card has been
    // deleted.
    auto reachable = [self](bool ok) {
        if (!self)
            return;
        self->m_reachable = ok;
        self->m_dot->setStyleSheet(
            QStringLiteral("background: %1; border-radius: %2;")
                .arg(QColor::fromRgba(ok ? CallingStyle::historyDotReachable
                                         : CallingStyle::historyDotUnreachable)
                         .name(),
                     cssPx(self->m_dot->width() / 2)));
    };
    connect(m_probe.get(), &MediaPlayerPort::durationChanged, this, [reachable](qint64 ms) {
        // Only a positive duration proves that the media was read. Zero is ignored rather than
        // treated as failure, since it may just mean that nothing is known yet.
        if (ms > 0)
            reachable(true);
    });
    connect(m_probe.get(), &MediaPlayerPort::errorOccurred, this,
            [reachable](const QString &error) {
                qDebug().noquote() << "Không thể phát file: " + error;
                reachable(false);
            });
    // Comes after both connections, so that an answer given during this call isn't lost.
    m_probe->setSource(QUrl(m_call.record));
}

void MyCallInfoCard::toggle()
{
    m_expanded = !m_expanded;
    m_panel->setVisible(m_expanded);
    // The short time hint gives way to the longer date in the panel's header, so only one of them
    // shows at a time.
    m_hint->setVisible(!m_expanded);
    Q_EMIT expandedChanged(m_expanded);
}

void MyCallInfoCard::showCallConfirmation()
{
    showCallConfirmation(this, m_call, m_ports, m_sx, m_sy);
}

// Static, so that it also works for a call without a card. The sheet can outlast the caller's
// objects, so its callbacks hold copies of the ports and the number, and a guarded pointer to the
// page instead of references.
void MyCallInfoCard::showCallConfirmation(QWidget *context, const MyCall &call,
                                          const MyCallCardPorts &ports, RelativeUnit sx,
                                          RelativeUnit sy)
{
    const bool vi = callingSpeaksVietnamese(context);
    const qint64 userId = call.isIncoming() ? call.idUserSrc : call.idUserDst;
    // An id of -1 means there is no user to write to. Without a chat partner or the right to chat,
    // the second button becomes a plain cancel.
    const bool chat = ports.canChat && ports.canChat() && userId != -1;
    const HidePhoneNumberOptions options =
        ports.masking ? ports.masking() : HidePhoneNumberOptions{};
    // Follows the same fallback as shownName, but leaves the name at full length.
    const QString name = partyName(call).isEmpty()
                             ? getHiddenPhone(options.prefix, options.suffix, partyNumber(call))
                             : partyName(call);
    const CallingTexts &texts = CallingTexts::of(vi);
    const QString message = texts.text(CallingText::callBackQuestion).arg(name);
    QPointer<QWidget> page(context);
    // Calling back uses the call's dial value, not the party number that the card displays in
    // masked form.
    const QString number = call.dial;
    MyBottomSheet::showConfirmation(
        context, message,
        [page, ports, number] {
            if (page && ports.callBack)
                ports.callBack(page, number);
        },
        [page, ports, chat, userId] {
            // This callback serves both meanings of the second button; when it reads cancel, chat
            // is false and nothing happens here.
            if (page && chat && ports.directChat)
                ports.directChat(page, userId);
        },
        std::move(sx), std::move(sy), texts.text(CallingText::makeACall),
        texts.text(CallingText::call), texts.text(chat ? CallingText::chat : CallingText::cancel));
}

void MyCallInfoCard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    // The ring's geometry is relative to the row, so it is shifted by the row's position to
    // compare with a press in card coordinates: a row at (16, 12) and a ring at (300, 4) give
    // (316, 16). This test must come first, because the ring lies inside the row and would
    // otherwise open the sheet.
    if (m_info->geometry().translated(m_row->pos()).contains(at)) {
        toggle();
        return;
    }
    // Presses on the open panel or the margins fall through and do nothing.
    if (m_row->geometry().contains(at))
        showCallConfirmation();
}

void MyCallInfoCard::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_divider)
        return;
    QPainter painter(this);
    painter.setPen(QColor::fromRgba(CallingStyle::historyDivider));
    // Drawn along the card's top edge, across its full width including the side margins, so it
    // separates the card from the one above.
    painter.drawLine(0, 0, width(), 0);
}

} // namespace zara::calling
