/*
 * Shows short messages one at a time over a navigator's content. A request passes from
 * MyToast::show into the process-wide ToastQueue, which wraps it in a ToastEntry, fades it in, and
 * schedules its fade-out and removal on the global UiClock. Removal, by timer or by the close
 * button, brings up the next request. MyToast::create must run first, because it supplies the
 * navigator and the units that the queue needs; reset undoes that binding.
 */
#include "ui/toast/my_toast.h"

#include "ui/assets/kit_assets.h"
#include "ui/assets/picture_widget.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/dialogs/white_card.h"
#include "ui/motion/clock_animation.h"
#include "ui/motion/curves.h"
#include "ui/motion/ui_clock.h"
#include "ui/navigation/navigator.h"
#include "ui/sizing/static_relative_builder.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"
#include "ui/theme/box_shadow.h"
#include "ui/toast/toast_style.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <cmath>
#include <deque>
#include <optional>

namespace zara {

namespace {

// A queued toast. An empty icon lets ToastCard pick a tinted mark from the type; a given icon is
// shown without a tint.
struct ToastRequest
{
    QString text;
    MyToastType type = MyToastType::success;
    MyToastDurationType duration = MyToastDurationType::short_;
    QString icon;
    bool centred = false; // the on-screen keyboard was up when it was queued
};

// The close button of a long toast: a rounded cross that dims while pressed.
class ToastCloseButton final : public TapFeedbackWidget
{
public:
    ToastCloseButton(double size, std::function<void()> onTap)
        : TapFeedbackWidget(Feedback::Fade)
        , m_size(size)
    {
        setObjectName(QStringLiteral("toastCloseButton"));
        // The widget needs whole pixels, so the size is rounded up to hold the glyph, which is
        // painted at its exact fractional size.
        setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
        setOnTap(std::move(onTap));
    }

protected:
    void paintContent(QPainter &p) override
    {
        KitAssets::paint(p, QRectF(0, 0, m_size, m_size),
                         QString::fromLatin1(KitIcons::closeRounded),
                         AppColors::of(ToastStyle::close));
    }

private:
    double m_size;
};

// The white card with its row of icon, text and (long toasts) divider and close button.
class ToastCard final : public WhiteCard
{
public:
    // Horizontal distances go through sx and vertical ones through sy; the icon uses sy for both
    // sides and so stays square. The onClose callback is used for long toasts, since short ones
    // have no button.
    ToastCard(const ToastRequest &request, const StaticRelativeBuilder &u,
              std::function<void()> onClose)
        : WhiteCard(u.sy(ToastStyle::corner))
    {
        setObjectName(QStringLiteral("toastCard"));
        const bool isLong = request.duration == MyToastDurationType::long_;
        auto *row = new QHBoxLayout(this);
        const double endPadding = isLong ? ToastStyle::endPaddingLong : ToastStyle::endPaddingShort;
        row->setContentsMargins(int(std::lround(u.sx(ToastStyle::padding))),
                                int(std::lround(u.sy(ToastStyle::padding))),
                                int(std::lround(u.sx(endPadding))),
                                int(std::lround(u.sy(ToastStyle::padding))));
        // The gaps differ from item to item, so they are added one by one instead of as a common
        // spacing.
        row->setSpacing(0);
        QString icon = request.icon;
        std::optional<QColor> tint;
        if (icon.isEmpty()) {
            const bool ok = request.type == MyToastType::success;
            icon = QString::fromLatin1(ok ? KitIcons::checkCircleRounded : KitIcons::cancel);
            tint = AppColors::of(ok ? AppColors::green : AppColors::red);
        }
        auto *status =
            new PictureWidget(icon, QSizeF(u.sy(ToastStyle::icon), u.sy(ToastStyle::icon)), tint);
        status->setObjectName(QStringLiteral("toastIcon"));
        row->addWidget(status);
        row->addSpacing(int(std::lround(u.sx(ToastStyle::iconGap))));
        auto *text = new PlainLabel(request.text);
        text->setObjectName(QStringLiteral("toastText"));
        text->setFont(AppFonts::inter(u.sy(ToastStyle::textSize), ToastStyle::textWeight));
        text->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(ToastStyle::text)));
        // Wrapping makes the card's height depend on its width, which is why ToastEntry::place
        // asks for the height at a given width.
        text->setWordWrap(true);
        // The stretch gives the text the spare width and so pushes the divider and close button to
        // the end of the row.
        row->addWidget(text, 1);
        if (isLong) {
            auto *divider = new QWidget;
            divider->setObjectName(QStringLiteral("toastDivider"));
            divider->setFixedSize(ToastStyle::dividerWidth,
                                  int(std::lround(u.sy(ToastStyle::dividerHeight))));
            divider->setStyleSheet(
                QStringLiteral("background: %1;").arg(AppColors::css(AppColors::toastDivider)));
            row->addSpacing(int(std::lround(u.sx(ToastStyle::dividerGap))));
            row->addWidget(divider);
            row->addSpacing(int(std::lround(u.sx(ToastStyle::dividerGap))));
            row->addWidget(new ToastCloseButton(u.sy(ToastStyle::closeSize), std::move(onClose)));
        }
    }
};

// One toast in the navigator's overlay: the card, its shadow around it, and its place.
class ToastEntry final : public QWidget
{
public:
    ToastEntry(const ToastRequest &request, const StaticRelativeBuilder &units,
               Navigator *navigator, std::function<void()> onClose)
        : QWidget(navigator)
        , m_request(request)
        , m_units(units)
        , m_shadow{AppColors::of(AppColors::toastShadow), QPointF(0, ToastStyle::shadowOffsetY),
                   ToastStyle::shadowBlur, 0}
        , m_card(new ToastCard(request, units, std::move(onClose)))
        , m_opacity(new QGraphicsOpacityEffect(this))
    {
        setObjectName(QStringLiteral("toast"));
        // The card is created without a parent; from here on the entry owns it.
        m_card->setParent(this);
        // Starts invisible, and the queue's fade raises the opacity.
        m_opacity->setOpacity(0.0);
        setGraphicsEffect(m_opacity);
        navigator->installEventFilter(this);
    }

    void setOpacity(double opacity) { m_opacity->setOpacity(opacity); }
    double opacity() const { return m_opacity->opacity(); }

    // Computes the card's rectangle inside the navigator, then makes the entry larger than the
    // card by the shadow's reach. It runs once when the toast is shown and again whenever the
    // navigator is resized.
    void place()
    {
        auto *navigator = qobject_cast<QWidget *>(parent());
        if (!navigator)
            return;
        const QRect area = navigator->rect();
        // The card shrinks on a navigator too narrow for it plus both side margins, but its width
        // never goes below zero.
        const int width =
            std::max(0, std::min(ToastStyle::cardWidth, area.width() - 2 * ToastStyle::sideMargin));
        // Falls back to the size hint when the card reports no positive height for this width.
        const int height = m_card->heightForWidth(width) > 0 ? m_card->heightForWidth(width)
                                                             : m_card->sizeHint().height();
        const int x = area.left() + (area.width() - width) / 2;
        int y = 0;
        if (m_request.centred) {
            // The margin cancels out, leaving the card in the middle: for an area 800 high, a card
            // of 60 and a margin of 20, y = 20 + 700 / 2 = 370.
            y = ToastStyle::bottomMargin +
                (area.height() - 2 * ToastStyle::bottomMargin - height) / 2;
        } else {
            // The card's lower edge: the bottom margin above the bottom edge, plus its lift.
            y = area.top() + area.height() - ToastStyle::bottomMargin -
                int(std::lround(m_units.sy(ToastStyle::lift))) - height;
        }
        // The entry grows by room on each side and the card sits room further in, so the card
        // itself still lands at (x, y) while the shadow is not clipped.
        const int room = int(std::ceil(m_shadow.extent()));
        setGeometry(x - room, y - room, width + 2 * room, height + 2 * room);
        m_card->setGeometry(room, room, width, height);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            place();
        // The resize is observed, not consumed, so the navigator still handles it.
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        const double radius = m_units.sy(ToastStyle::corner);
        // The outline uses the same corner radius as the card, which is a child widget and
        // therefore paints over the shadow's middle.
        shape.addRoundedRect(m_card->geometry(), radius, radius);
        m_shadow.paint(p, shape);
    }

private:
    ToastRequest m_request;
    StaticRelativeBuilder m_units;
    BoxShadow m_shadow;
    ToastCard *m_card;
    QGraphicsOpacityEffect *m_opacity;
};

// The process-wide queue: binding, waiting requests and the toast on screen.
class ToastQueue final : public QObject
{
public:
    static ToastQueue &instance()
    {
        // Created on first use and not deleted, so no destructor of the queue runs while the
        // process is shutting down.
        static auto *queue = new ToastQueue;
        return *queue;
    }

    // The navigator may be null here. The units are set regardless, so isBound then answers true
    // and showNext discards what is queued.
    void bind(Navigator *navigator, QWidget *context)
    {
        m_navigator = navigator;
        m_units.emplace(context);
    }

    bool isBound() const { return m_units.has_value(); }

    void enqueue(ToastRequest request)
    {
        QInputMethod *input = QGuiApplication::inputMethod();
        // The keyboard is checked when the toast is queued, not when it appears, so a toast that
        // waits keeps the placement chosen here.
        request.centred = input && input->isVisible() && !input->keyboardRectangle().isEmpty();
        m_waiting.push_back(std::move(request));
        // With a toast on screen the request just waits; the removal timer or the close button
        // gets to it later.
        if (!m_current)
            showNext();
    }

    QWidget *current() const { return m_current; }
    int waiting() const { return int(m_waiting.size()); }

    void reset()
    {
        // Timers go first so that none fires on a cleared queue, and the toast goes before the
        // navigator pointer is dropped, because removeCurrent needs it to take the overlay out.
        cancelTimers();
        removeCurrent();
        m_waiting.clear();
        m_navigator = nullptr;
        m_units.reset();
    }

private:
    ToastQueue()
        : m_fade(new ClockAnimation(this))
    {
        // One animation serves all toasts in turn, so its values go to whichever entry is current,
        // and are ignored when there is none.
        connect(m_fade, &ClockAnimation::valueChanged, this, [this](double t) {
            if (m_current)
                m_current->setOpacity(Curve::easeIn().transform(t));
        });
    }

    // Takes the oldest request and puts it on screen. Callers make sure that no toast is current;
    // an empty queue ends the chain.
    void showNext()
    {
        if (m_waiting.empty())
            return;
        if (!m_navigator) {
            // The overlay is gone: nothing can be shown any more.
            m_waiting.clear();
            return;
        }
        const ToastRequest request = m_waiting.front();
        m_waiting.pop_front();
        auto *entry = new ToastEntry(request, *m_units, m_navigator, [this] { closeCurrent(); });
        m_navigator->insertOverlay(entry);
        entry->place();
        entry->show();
        // Set before the fade is touched, so that the values it reports reach the new entry.
        m_current = entry;
        // An earlier toast closed halfway through its fade may have left the animation at another
        // value.
        m_fade->setValue(0.0);
        m_fade->animateTo(1.0, MyToast::kFadeMs);
        const int duration =
            request.duration == MyToastDurationType::long_ ? MyToast::kLongMs : MyToast::kShortMs;
        UiClock &clock = UiClock::global();
        // Both timers count from the moment of showing, so the duration includes the fade-in. Were
        // it 2000 with a fade of 200, the fade-out would start at 2000 and the removal follow at
        // 2200.
        m_fadeOutTimer = clock.schedule(duration, this, [this] {
            // A timer that has fired forgets its id, so that cancelTimers does not cancel it
            // afterwards.
            m_fadeOutTimer = 0;
            m_fade->animateTo(0.0, MyToast::kFadeMs);
        });
        m_removeTimer = clock.schedule(duration + MyToast::kFadeMs, this, [this] {
            m_removeTimer = 0;
            removeCurrent();
            showNext();
        });
    }

    void closeCurrent()
    {
        // Without this the closed toast's removal timer would still run and take down the next
        // toast early. Closing by hand skips the fade-out.
        cancelTimers();
        removeCurrent();
        showNext();
    }

    void cancelTimers()
    {
        UiClock &clock = UiClock::global();
        if (m_fadeOutTimer)
            clock.cancel(m_fadeOutTimer);
        if (m_removeTimer)
            clock.cancel(m_removeTimer);
        // Zero stands for no pending timer.
        m_fadeOutTimer = m_removeTimer = 0;
        m_fade->stop();
    }

    void removeCurrent()
    {
        if (!m_current)
            return;
        if (m_navigator)
            m_navigator->removeOverlay(m_current);
        // Gone from sight now; deleted once the event that closed it has been handled.
        m_current->hide();
        m_current->deleteLater();
        // The deferred deletion leaves the object alive for a while, so the pointer is cleared by
        // hand; otherwise enqueue would think a toast is still showing.
        m_current = nullptr;
    }

    // Turns null by itself when the navigator is destroyed, which showNext and removeCurrent check
    // for.
    QPointer<Navigator> m_navigator;
    // Also serves as the flag for isBound.
    std::optional<StaticRelativeBuilder> m_units;
    std::deque<ToastRequest> m_waiting;
    QPointer<ToastEntry> m_current;
    ClockAnimation *m_fade;
    quint64 m_fadeOutTimer = 0;
    quint64 m_removeTimer = 0;
};

} // namespace

// Calling it again replaces the navigator and units, also for requests already waiting, since
// showNext reads them at the time of showing.
MyToast MyToast::create(QWidget *context)
{
    Navigator *navigator = Navigator::of(context);
    if (!navigator)
        qWarning("MyToast::create: no navigator holds the context; toasts will not show");
    ToastQueue::instance().bind(navigator, context);
    return MyToast();
}

void MyToast::show(const QString &text, MyToastType type, MyToastDurationType durationType,
                   const QString &icon)
{
    if (!ToastQueue::instance().isBound()) {
        qWarning("MyToast::show before MyToast::create: the toast \"%s\" is dropped",
                 qPrintable(text));
        return;
    }
    // The final false is a placeholder: enqueue sets the centred flag itself.
    ToastQueue::instance().enqueue(ToastRequest{text, type, durationType, icon, false});
}

QWidget *MyToast::current()
{
    return ToastQueue::instance().current();
}

int MyToast::waiting()
{
    return ToastQueue::instance().waiting();
}

void MyToast::reset()
{
    ToastQueue::instance().reset();
}

} // namespace zara
