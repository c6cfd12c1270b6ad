#include "calling/screens/call_setting_sheets.h"

#include "calling/localization/calling_texts.h"
#include "calling/screens/calling_language.h"
#include "calling/screens/calling_style.h"
#include "calling/screens/calling_texts_css.h"
#include "calling/screens/my_calling_bottom_sheet.h"
#include "ui/assets/kit_assets.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/text/plain_label.h"
#include "ui/toast/my_toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::calling {

namespace {

QLabel *settingLabel(const QString &text, double size, int weight, QRgb color)
{
    auto *label = new PlainLabel(text);
    QFont font = label->font();
    font.setPixelSize(std::max(1, px(size)));
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cssRgb(color)));
    return label;
}

void defaultToast(const std::function<void(const QString &)> &port, const QString &text,
                  MyToastType type)
{
    if (port)
        port(text);
    else
        MyToast::show(text, type);
}

// The sheets' own frame: a white panel with rounded top corners.
class SettingSheetPanel final : public QWidget
{
public:
    explicit SettingSheetPanel(QWidget *content)
    {
        setObjectName(QStringLiteral("callSettingPanel"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double radius = CallingStyle::sheetRadius;
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, radius), radius, radius);
        painter.fillPath(shape, QColor::fromRgba(CallingStyle::sheetFill));
    }
};

// The forwarding sheet's area: transparent, its panel at the bottom centre; a click outside
// the panel closes it.
class ForwardSheetArea final : public QWidget
{
public:
    explicit ForwardSheetArea(QWidget *content)
        : m_panel(new SettingSheetPanel(content))
    {
        m_panel->setParent(this);
        setObjectName(QStringLiteral("forwardCallSheet"));
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const int width = std::min(width_(), CallingStyle::padPanelWidth + 80);
        const int height = std::min(m_panel->sizeHint().height(), this->height());
        m_panel->setGeometry((this->width() - width) / 2, this->height() - height, width, height);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && !m_panel->geometry().contains(event->pos()))
            if (Navigator *navigator = Navigator::of(this))
                navigator->maybePop();
    }

private:
    int width_() const { return width(); }
    QWidget *m_panel;
};

} // namespace

// ---- switch

CallSettingSwitch::CallSettingSwitch(RelativeUnit sx, RelativeUnit sy, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(px(sx(CallingStyle::settingSwitchWidth)),
                 px(sy(CallingStyle::settingSwitchHeight)));
    setCursor(Qt::PointingHandCursor);
}

void CallSettingSwitch::setOn(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    QWidget::update();
}

void CallSettingSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double r = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(
        QColor::fromRgba(m_on ? CallingStyle::settingSwitchOn : CallingStyle::settingSwitchOff));
    painter.drawRoundedRect(track, r, r);
    const double knob = track.height() - 4;
    const double x = m_on ? track.right() - 2 - knob : track.left() + 2;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

void CallSettingSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->pos()))
        return;
    setOn(!m_on);
    if (onToggled)
        onToggled(m_on);
}

// ---- call-settings sheet

CallSetting::CallSetting(RelativeUnit sx, RelativeUnit sy, CallSettingPorts ports, QWidget *parent)
    : QWidget(parent)
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
    , m_ports(std::move(ports))
{
    setObjectName(QStringLiteral("callSetting"));
    const bool vi = callingSpeaksVietnamese(parent ? parent : this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(
        px(m_sx(CallingStyle::settingSide)), px(m_sy(CallingStyle::settingGap)),
        px(m_sx(CallingStyle::settingSide)), px(m_sy(CallingStyle::settingGap)));
    column->setSpacing(px(m_sy(CallingStyle::settingGap)));

    auto *row = new QHBoxLayout;
    row->addWidget(settingLabel(CallingTexts::of(vi).text(CallingText::doNotDisturb),
                                m_sy(CallingStyle::settingTitleFont), 600,
                                CallingStyle::settingText),
                   1);
    m_dnd = new CallSettingSwitch(m_sx, m_sy);
    m_dnd->setObjectName(QStringLiteral("dndSwitch"));
    m_dnd->onToggled = [this](bool on) {
        if (m_ports.setDnD)
            m_ports.setDnD(on);
        // Without a call setting nothing changes: the switch shows the stored state again.
        if (!m_ports.current || !m_ports.current().callSetting)
            show(m_ports.current ? m_ports.current() : CallSettingView{});
    };
    row->addWidget(m_dnd);
    column->addLayout(row);

    m_forward = new QPushButton(QStringLiteral("⤮  ") +
                                CallingTexts::of(vi).text(CallingText::callForwarding));
    m_forward->setObjectName(QStringLiteral("callForwardingButton"));
    m_forward->setCursor(Qt::PointingHandCursor);
    m_forward->setMinimumHeight(px(m_sy(CallingStyle::settingButtonHeight)));
    m_forward->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                       " border-radius: %4; font-size: %5; text-align: left;"
                       " padding-left: %6; }")
            .arg(cssRgb(CallingStyle::settingButtonFill), cssRgb(CallingStyle::settingText),
                 cssRgb(CallingStyle::settingButtonBorder),
                 cssPx(px(m_sy(CallingStyle::settingRadius))),
                 cssPx(px(m_sy(CallingStyle::settingLabelFont))),
                 cssPx(px(m_sx(CallingStyle::settingGap)))));
    QObject::connect(m_forward, &QPushButton::clicked, this,
                     [this] { MyCallingBottomSheet::showForwardCall(this, m_sx, m_sy, m_ports); });
    column->addWidget(m_forward);
    column->addStretch(1);

    if (m_ports.listen)
        m_ports.listen(this, [this](const CallSettingView &view) { show(view); });
    show(m_ports.current ? m_ports.current() : CallSettingView{});
}

void CallSetting::show(const CallSettingView &view)
{
    m_dnd->setOn(view.callSetting && view.callSetting->dnd.type == QLatin1String("active"));
}

// ---- forwarding sheet

ForwardCall::ForwardCall(RelativeUnit sx, RelativeUnit sy, CallSettingPorts ports, QWidget *parent)
    : QWidget(parent)
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
    , m_ports(std::move(ports))
{
    setObjectName(QStringLiteral("forwardCall"));
    m_vietnamese = callingSpeaksVietnamese(parent ? parent : this);
    m_view = m_ports.current ? m_ports.current() : CallSettingView{};
    const std::optional<Setting> start = m_view.callSetting;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(
        px(m_sx(CallingStyle::settingSide)), px(m_sy(CallingStyle::settingGap)),
        px(m_sx(CallingStyle::settingSide)), px(m_sy(CallingStyle::settingGap)));
    column->setSpacing(px(m_sy(CallingStyle::settingHalfGap)));

    auto *row = new QHBoxLayout;
    row->addWidget(settingLabel(CallingTexts::of(m_vietnamese).text(CallingText::callForwarding),
                                m_sy(CallingStyle::settingTitleFont), 600,
                                CallingStyle::settingText),
                   1);
    m_failOver = new CallSettingSwitch(m_sx, m_sy);
    m_failOver->setObjectName(QStringLiteral("failOverSwitch"));
    // The stored fail-over: on without a setting, else whether failOverGsm is not 0.
    m_failOver->setOn(!start || start->failOverGsm != 0);
    row->addWidget(m_failOver);
    column->addLayout(row);

    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(cssRgb(AppColors::cardDivider)));
    column->addWidget(line);

    m_unavailable = addField(CallingTexts::of(m_vietnamese).text(CallingText::whenUnableToConnect),
                             start ? start->forwardWhenUnavailable : QString());
    m_noAnswer = addField(CallingTexts::of(m_vietnamese).text(CallingText::whenNotAnswered),
                          start ? start->forwardNoAnswer : QString());
    m_all = addField(CallingTexts::of(m_vietnamese).text(CallingText::all),
                     start ? start->forwardAll : QString());
    m_unavailable->setObjectName(QStringLiteral("unavailableField"));
    m_noAnswer->setObjectName(QStringLiteral("noAnswerField"));
    m_all->setObjectName(QStringLiteral("allField"));

    column->addSpacing(px(m_sy(CallingStyle::settingHalfGap)));
    m_update = new QPushButton(CallingTexts::of(m_vietnamese).text(CallingText::update));
    m_update->setObjectName(QStringLiteral("updateButton"));
    m_update->setCursor(Qt::PointingHandCursor);
    m_update->setMinimumHeight(px(m_sy(CallingStyle::settingButtonHeight)));
    m_update->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                       " border-radius: %3; font-size: %4; font-weight: 600; }"
                       "QPushButton:disabled { background: %2; }")
            .arg(cssRgb(CallingStyle::settingUpdateFill),
                 cssRgb(CallingStyle::settingUpdateDisabled),
                 cssPx(px(m_sy(CallingStyle::settingRadius))),
                 cssPx(px(m_sy(CallingStyle::settingLabelFont)))));
    QObject::connect(m_update, &QPushButton::clicked, this, [this] { submitUpdate(); });
    column->addWidget(m_update);

    if (m_ports.listen)
        m_ports.listen(this, [this](const CallSettingView &view) { follow(view); });
    follow(m_view);
    if (!m_view.callSetting)
        QTimer::singleShot(0, this, [this] {
            defaultToast(m_ports.failureToast,
                         CallingTexts::of(m_vietnamese).text(CallingText::callSettingNotLoaded),
                         MyToastType::fail);
        });
}

QLineEdit *ForwardCall::addField(const QString &label, const QString &start)
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->addWidget(
        settingLabel(label, m_sy(CallingStyle::settingLabelFont), 500, CallingStyle::settingText));
    auto *field = new QLineEdit(start);
    field->setPlaceholderText(CallingTexts::of(m_vietnamese).text(CallingText::inputPhoneNumber));
    field->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    field->setClearButtonEnabled(true);
    field->setMinimumHeight(px(m_sy(CallingStyle::settingFieldHeight)));
    field->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; border: none; border-radius: %2;"
                       " padding: 0 %3; font-size: %4; color: %5; }")
            .arg(cssRgb(AppColors::fieldFill), cssPx(px(m_sy(CallingStyle::settingRadius) * 0.75)),
                 cssPx(px(m_sx(CallingStyle::settingFieldPadding))),
                 cssPx(px(m_sy(CallingStyle::settingLabelFont))),
                 cssRgb(CallingStyle::settingText)));
    layout->addWidget(field);
    return field;
}

void ForwardCall::follow(const CallSettingView &view)
{
    const bool told = m_view.forwardLoaded;
    m_view = view;
    m_update->setEnabled(view.callSetting.has_value() && !view.forwardLoading);
    m_update->setText(view.forwardLoading
                          ? QStringLiteral("…")
                          : CallingTexts::of(m_vietnamese).text(CallingText::update));
    if (view.forwardLoaded && !told)
        defaultToast(m_ports.successToast,
                     CallingTexts::of(m_vietnamese).text(CallingText::forwardingUpdated),
                     MyToastType::success);
}

void ForwardCall::submitUpdate()
{
    const std::optional<Setting> &stored = m_view.callSetting;
    if (!stored || m_view.forwardLoading)
        return;
    const bool failOver = m_failOver->isOn();
    const QString unavailable = m_unavailable->text();
    const QString noAnswer = m_noAnswer->text();
    const QString all = m_all->text();
    if (unavailable == stored->forwardWhenUnavailable && all == stored->forwardAll &&
        noAnswer == stored->forwardNoAnswer && failOver == (stored->failOverGsm != 0)) {
        defaultToast(m_ports.failureToast,
                     CallingTexts::of(m_vietnamese).text(CallingText::noChangeNoticed),
                     MyToastType::fail);
        return;
    }
    if (m_ports.setForward)
        m_ports.setForward(failOver, unavailable, all, noAnswer);
}

// ---- sheet openers

ModalSheetRoute *MyCallingBottomSheet::showCallSetting(QWidget *context, RelativeUnit sx,
                                                       RelativeUnit sy, CallSettingPorts ports)
{
    if (context && context->window()->focusWidget())
        context->window()->focusWidget()->clearFocus();
    Navigator *navigator = Navigator::of(context);
    if (!navigator)
        return nullptr;
    ModalSheetRoute::Options options;
    options.barrierColor = QColor::fromRgba(CallingStyle::padBarrier);
    options.fill = true;
    auto *sheet = new CallSetting(std::move(sx), std::move(sy), std::move(ports), context);
    sheet->setParent(nullptr);
    auto *route = new ModalSheetRoute(new ForwardSheetArea(sheet), std::move(options));
    auto pushed = navigator->push(route);
    Q_UNUSED(pushed);
    return route;
}

ModalSheetRoute *MyCallingBottomSheet::showForwardCall(QWidget *context, RelativeUnit sx,
                                                       RelativeUnit sy, CallSettingPorts ports)
{
    if (context && context->window()->focusWidget())
        context->window()->focusWidget()->clearFocus();
    Navigator *navigator = Navigator::of(context);
    if (!navigator)
        return nullptr;
    ModalSheetRoute::Options options;
    options.barrierColor = QColor::fromRgba(CallingStyle::padBarrier);
    options.fill = true;
    auto *sheet = new ForwardCall(std::move(sx), std::move(sy), std::move(ports), context);
    sheet->setParent(nullptr);
    auto *route = new ModalSheetRoute(new ForwardSheetArea(sheet), std::move(options));
    auto pushed = navigator->push(route);
    Q_UNUSED(pushed);
    return route;
}

// ---- rating page

CallRating::CallRating(QString notificationId,
                       std::function<void(bool good, const QString &id)> report, QWidget *parent)
    : QWidget(parent)
    , m_id(std::move(notificationId))
    , m_report(std::move(report))
{
    setObjectName(QStringLiteral("callRating"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_vietnamese = callingSpeaksVietnamese(parent ? parent : this);
    auto *column = new QVBoxLayout(this);
    column->addStretch(1);
    m_text = new PlainLabel(CallingTexts::of(m_vietnamese).text(CallingText::callQualityQuestion));
    m_text->setObjectName(QStringLiteral("ratingText"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_text->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2; font-weight: 600;")
            .arg(cssRgb(CallingStyle::ratingText), cssPx(px(CallingStyle::ratingQuestionFont))));
    column->addWidget(m_text);
    column->addSpacing(px(CallingStyle::ratingChoicesTop));

    m_choices = new QWidget;
    auto *row = new QHBoxLayout(m_choices);
    row->addStretch(1);
    const auto choice = [this](const char *icon, const QString &label, const char *name) {
        auto *button = new QToolButton;
        button->setObjectName(QLatin1String(name));
        button->setText(label);
        button->setIcon(QIcon(KitAssets::pixmap(
            QLatin1String(icon),
            QSizeF(CallingStyle::ratingChoiceIcon, CallingStyle::ratingChoiceIcon),
            QColor::fromRgba(CallingStyle::ratingText))));
        button->setIconSize(
            QSize(px(CallingStyle::ratingChoiceIcon), px(CallingStyle::ratingChoiceIcon)));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            QStringLiteral("QToolButton { color: %1; font-size: %2;"
                           " background: transparent; border: none; }")
                .arg(cssRgb(CallingStyle::ratingText), cssPx(px(CallingStyle::ratingChoiceFont))));
        return button;
    };
    m_good = choice(CallingStyle::likeIcon, CallingTexts::of(m_vietnamese).text(CallingText::good),
                    "goodButton");
    m_bad = choice(CallingStyle::dislikeIcon,
                   CallingTexts::of(m_vietnamese).text(CallingText::notGood), "badButton");
    row->addWidget(m_good);
    row->addSpacing(px(CallingStyle::ratingChoiceGap));
    row->addWidget(m_bad);
    row->addStretch(1);
    column->addWidget(m_choices);
    column->addStretch(1);

    m_close = new QToolButton;
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setText(QStringLiteral("✕"));
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setFixedSize(px(CallingStyle::ratingCloseSize), px(CallingStyle::ratingCloseSize));
    m_close->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; font-size: %2;"
                       " background: transparent; border: none; }")
            .arg(cssRgb(CallingStyle::ratingText), cssPx(CallingStyle::ratingCloseFont)));
    column->addWidget(m_close, 0, Qt::AlignHCenter);
    column->addSpacing(px(CallingStyle::ratingCloseBottom));

    QObject::connect(m_good, &QToolButton::clicked, this, [this] { rate(true); });
    QObject::connect(m_bad, &QToolButton::clicked, this, [this] { rate(false); });
    QObject::connect(m_close, &QToolButton::clicked, this, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->maybePop();
    });
}

void CallRating::rate(bool good)
{
    if (m_rated)
        return;
    m_rated = true;
    m_text->setText(CallingTexts::of(m_vietnamese).text(CallingText::thanksForRating));
    m_choices->hide();
    m_close->hide();
    // The page closes itself 800 ms later, unless it has left the screen by then.
    QPointer<CallRating> self(this);
    QTimer::singleShot(CallingStyle::ratingCloseDelayMs, this, [self] {
        Navigator *navigator = self ? Navigator::of(self) : nullptr;
        if (!navigator)
            return;
        for (Route *route : navigator->routes()) {
            if (route->view() && route->view()->isAncestorOf(self)) {
                Navigator::closeRoute(route);
                return;
            }
        }
    });
    if (m_report)
        m_report(good, m_id);
}

void CallRating::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(CallingStyle::ratingBackground));
}

} // namespace zara::calling
