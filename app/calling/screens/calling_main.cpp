/*
 * Builds the calling tab's page and keeps its lists, dial button and web panel in step with
 * outside events. The constructor makes the widgets, subscribes to the shell and then asks for the
 * first load. Call events lead to refresh events on the calls bloc, while scrolls and tab changes
 * update the end-of-list flags, which set the dial button's target offset. Resizes set the header
 * height, place the button again and decide whether the web panel exists. The page also works
 * without a shell, so each use of it is guarded.
 */
#include "calling/screens/calling_main.h"

#include "calling/contacts/contacts_bloc.h"
#include "calling/localization/calling_texts.h"
#include "calling/my_calls/my_calls_bloc.h"
#include "calling/screens/calling_language.h"
#include "calling/screens/calling_shell.h"
#include "calling/screens/calling_style.h"
#include "calling/screens/my_calls_list.h"
#include "calling/screens/phonebook.h"
#include "calling/screens/web_panel.h"
#include "ui/assets/kit_assets.h"
#include "ui/sizing/static_relative_builder.h"
#include "ui/theme/app_colors.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDebug>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace zara::calling {

namespace {

constexpr QRgb kCallingBrand = AppColors::brand;
constexpr int kDialSlideMs = 320;

} // namespace

// The destructor of a derived shell calls this one, so it needs a body although the rest of the
// interface is pure virtual.
CallingShell::~CallingShell() = default;

// The body reads m_shell, as the shell parameter is empty after the move. The calls bloc is kept
// in a QPointer because the delayed reloads below may run after it is gone.
CallingMain::CallingMain(ContactsBloc &contacts, MyCallsBloc &calls,
                         std::shared_ptr<CallingShell> shell, QWidget *parent)
    : QWidget(parent)
    , m_calls(&calls)
    , m_shell(std::move(shell))
{
    setObjectName(QStringLiteral("CallingMain"));
    const StaticRelativeBuilder units(this);
    const RelativeUnit sxf = units.sxFunction();
    const RelativeUnit syf = units.syFunction();
    // 1. The signed-in user.
    m_signedInUserId = m_shell ? m_shell->signedInUserId() : -1;

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_column = new QWidget(this);
    m_column->setObjectName(QStringLiteral("callingColumn"));
    m_column->setFixedWidth(columnWidth);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The header: the tab bar at its bottom centre in a dark translucent box.
    auto *header = new QWidget(m_column);
    header->setObjectName(QStringLiteral("callingHeader"));
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->addStretch(1);
    auto *bar = new QWidget(header);
    bar->setObjectName(QStringLiteral("callingTabBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(
        QStringLiteral("#callingTabBar { background: %1; border-radius: %2; }"
                       "QPushButton { color: %3; background: transparent; border: none; "
                       "border-radius: %4; padding: %5 %6; font-size: %7; }"
                       "QPushButton:checked { color: black; background: white; font-weight: 600; }")
            .arg(AppColors::css(CallingStyle::tabBarFill), cssPx(CallingStyle::tabBarRadius),
                 AppColors::css(CallingStyle::tabText), cssPx(CallingStyle::tabRadius),
                 cssPx(CallingStyle::tabPaddingY), cssPx(CallingStyle::tabPaddingX),
                 cssPx(CallingStyle::tabFont)));
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(CallingStyle::tabBarPadding, CallingStyle::tabBarPadding,
                               CallingStyle::tabBarPadding, CallingStyle::tabBarPadding);
    barRow->setSpacing(CallingStyle::tabGap);
    // A button group is exclusive by default, so checking one tab unchecks the others.
    m_tabs = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto *tab = new QPushButton(bar);
        tab->setObjectName(QStringLiteral("callingTab%1").arg(i));
        tab->setCheckable(true);
        tab->setChecked(i == 0);
        // The button id is also the page index in m_views, so the tabs, the addWidget() calls on
        // the stack and the labels in relabel() must keep one order.
        m_tabs->addButton(tab, i);
        barRow->addWidget(tab);
    }
    headerColumn->addWidget(bar, 0, Qt::AlignHCenter | Qt::AlignBottom);
    m_header = header;
    column->addWidget(header);

    // The body: the three views and, over them, the dial-pad button.
    m_body = new QWidget(m_column);
    // The layout can resize the body without a resize of the page, for example when the header
    // height changes, and the dial button must then be placed again.
    m_body->installEventFilter(this);
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_views = new QStackedWidget(m_body);
    m_phonebook =
        new Phonebook(contacts, sxf, syf, m_shell ? m_shell->phonebookPorts() : PhonebookPorts{},
                      false, {}, m_views);
    const MyCallCardPorts cardPorts = m_shell ? m_shell->cardPorts() : MyCallCardPorts{};
    // Both lists share one bloc and one set of ports; only the flag, true for missed calls, tells
    // them apart.
    m_allCalls = new MyCallsList(calls, sxf, syf, false, cardPorts, m_views);
    m_missedCalls = new MyCallsList(calls, sxf, syf, true, cardPorts, m_views);
    m_views->addWidget(m_phonebook);
    m_views->addWidget(m_allCalls);
    m_views->addWidget(m_missedCalls);
    bodyLayout->addWidget(m_views);
    column->addWidget(m_body, 1);

    // The button belongs to the body but to no layout, so that it can float over the views;
    // placeDialButton() alone positions it.
    m_dial = new QToolButton(m_body);
    m_dial->setObjectName(QStringLiteral("dialPadButton"));
    m_dial->setStyleSheet(QStringLiteral("QToolButton { border: none; border-image: url(%1); }")
                              .arg(QStringLiteral(":/zara/ui/assets/icons/keypad.png")));
    m_dial->setFixedSize(CallingStyle::dialButton, CallingStyle::dialButton);
    m_dial->setCursor(Qt::PointingHandCursor);
    connect(m_dial, &QToolButton::clicked, this, [this] {
        if (m_shell)
            m_shell->showDialPad(this);
    });
    m_dialSlide = new QVariantAnimation(this);
    m_dialSlide->setDuration(kDialSlideMs);
    // The offset is stored at each step, so a resize in mid-slide places the button where the
    // slide has got to.
    connect(m_dialSlide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_dialOffset = value.toDouble();
        placeDialButton();
    });
    row->addWidget(m_column);

    m_divider = new QFrame(this);
    m_divider->setObjectName(QStringLiteral("callingDivider"));
    m_divider->setFixedWidth(CallingStyle::dividerWidth);
    m_divider->setCursor(Qt::SizeHorCursor);
    // The stops are parts of the 8 px width: the line runs from 0.4375 × 8 = 3.5 px to 0.5625 × 8
    // = 4.5 px, so it is one pixel wide. The steps of 0.0001 between stops give it hard edges
    // instead of a blend.
    m_divider->setStyleSheet(
        QStringLiteral("#callingDivider { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                       "stop:0 %1, stop:0.4375 %1, stop:0.4376 %2, stop:0.5625 %2, stop:0.5626 "
                       "%1, stop:1 %1); }")
            .arg(QColor::fromRgba(CallingStyle::dividerFill).name(),
                 QColor::fromRgba(CallingStyle::dividerLine).name()));
    row->addWidget(m_divider);
    // The row now holds the column at 0, the divider at 1 and this stretch at 2. updatePanel()
    // relies on these indexes.
    row->addStretch(1);

    // 2-3. Push messages: nothing delivers them here. The WebSocket agent's call ends, also of
    // an agent that starts later.
    if (m_shell) {
        QPointer<CallingMain> self(this);
        m_shell->listenCallEnds(this, [self](QByteArray callId) {
            if (!self)
                return;
            // A coarse timer may stray by about 5 %, here 100 ms, which the precise type avoids.
            // The page is the timer's context, so destroying it cancels the callback. The call id
            // travels along so that a newer call begun during the wait is not the one reset.
            QTimer::singleShot(afterCallMs, Qt::PreciseTimer, self, [self, callId] {
                if (!self || !self->m_calls)
                    return;
                self->m_calls->add(RefreshMyCallsEvent{});
                self->m_calls->add(RefreshMyMissedCallsEvent{});
                if (self->m_shell)
                    self->m_shell->resetCurrentCall(callId);
            });
        });
        // Events for other user ids are dropped. The id compared is the one read at construction,
        // so another user needs a new page. Unlike after a call end, the reload starts at once.
        m_shell->listenRealtimeCalls(this, [self](qint64 userId) {
            if (!self || !self->m_calls || userId != self->m_signedInUserId)
                return;
            self->m_calls->add(RefreshMyCallsEvent{});
            self->m_calls->add(RefreshMyMissedCallsEvent{});
        });
        // 4. The three lists.
        m_shell->loadContacts();
    }
    // These go straight to the bloc and so run without a shell too, whereas the contacts are
    // loaded through the shell.
    calls.add(RefreshMyCallsEvent{});
    calls.add(RefreshMyMissedCallsEvent{});

    // 5. Tab changes.
    connect(m_tabs, &QButtonGroup::idClicked, this, [this](int index) { selectTab(index); });
    // 6. The end-of-list flags, read after the frame that showed the scroll.
    for (MyCallsList *list : {m_allCalls, m_missedCalls}) {
        connect(list->listView()->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this] { QTimer::singleShot(0, this, [this] { updateEndFlags(); }); });
    }
    m_views->setCurrentIndex(0);
    relabel();
    updatePanel();
}

// The language depends on where the page sits in the widget tree, so this runs again whenever the
// page is shown, gets a new parent or is told of a language change.
void CallingMain::relabel()
{
    const bool vi = callingSpeaksVietnamese(this);
    const CallingTexts &texts = CallingTexts::of(vi);
    const QString labels[] = {
        texts.text(CallingText::phonebook),
        texts.text(CallingText::all),
        texts.text(CallingText::missedCall),
    };
    for (int i = 0; i < 3; ++i) {
        if (QAbstractButton *tab = m_tabs->button(i))
            tab->setText(labels[i]);
    }
}

void CallingMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    relabel();
}

void CallingMain::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange)
        relabel();
}

CallingMain::~CallingMain() = default;

// The limit lies between 571 px (0.7 × 571 = 399.7, no panel) and 572 px (400.4, panel).
bool CallingMain::showsPanel(int windowWidth)
{
    return 0.7 * windowWidth > columnWidth;
}

// The builder takes a non-const widget, hence the cast. One is made for each call, so the page
// stores no scale of its own.
double CallingMain::sx(double v) const
{
    return StaticRelativeBuilder(const_cast<CallingMain *>(this)).sx(v);
}

double CallingMain::sy(double v) const
{
    return StaticRelativeBuilder(const_cast<CallingMain *>(this)).sy(v);
}

// Serves both tab clicks and direct calls. The group's idClicked is not emitted by setChecked(),
// so checking the button below does not lead back here. An index outside 0 to 2 is ignored, which
// keeps m_shownTab valid.
void CallingMain::selectTab(int index)
{
    if (index < 0 || index > 2 || index == m_shownTab)
        return;
    // A search box that has the focus loses it.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    m_shownTab = index;
    if (QAbstractButton *tab = m_tabs->button(index))
        tab->setChecked(true);
    m_views->setCurrentIndex(index);
    // Must come after m_shownTab is set, because dialButtonLowered() reads it to choose the
    // target.
    updateEndFlags();
}

// A flag counts only while its own list is shown. With all calls at their end, going from tab 1 to
// the phone book therefore raises the button again.
bool CallingMain::dialButtonLowered() const
{
    return (m_allCallsAtEnd && m_shownTab == 1) || (m_missedCallsAtEnd && m_shownTab == 2);
}

void CallingMain::updateEndFlags()
{
    // A list too short to scroll has value and maximum both 0, so it counts as at its end once its
    // last page is reached.
    const auto atEnd = [](MyCallsList *list) {
        const QScrollBar *bar = list->listView()->verticalScrollBar();
        return bar->value() >= bar->maximum() && list->reachedLastPage();
    };
    m_allCallsAtEnd = atEnd(m_allCalls);
    m_missedCallsAtEnd = atEnd(m_missedCalls);
    // At one pixel per unit the button moves down 100 + 75 = 175 px from its rest 80 + 75 = 155 px
    // above the body's edge, which leaves the upper 40 of its 60 px inside the body.
    const double target =
        dialButtonLowered() ? sy(CallingStyle::dialLowered) + CallingStyle::dialBottomBar : 0;
    // qFuzzyCompare() does not work against zero, hence the 1 added to both sides. A running slide
    // must not be skipped even when the offset matches: it may have just left 0 for 175 while the
    // target is 0 again.
    if (qFuzzyCompare(target + 1, m_dialOffset + 1) &&
        m_dialSlide->state() != QAbstractAnimation::Running)
        return;
    // Starting from the offset reached so far avoids a jump: a slide stopped at 90 px on its way
    // to 175 turns back from 90.
    m_dialSlide->stop();
    m_dialSlide->setStartValue(m_dialOffset);
    m_dialSlide->setEndValue(target);
    m_dialSlide->start();
}

void CallingMain::placeDialButton()
{
    const double right = sx(CallingStyle::dialSide);
    const double bottom = sy(CallingStyle::dialBottom) + CallingStyle::dialBottomBar;
    // In a body of 400 × 800 px at one pixel per unit and with no offset, the button goes to x =
    // 400 - 16 - 60 = 324 and y = 800 - 155 - 60 = 585.
    m_dial->move(qRound(m_body->width() - right - m_dial->width()),
                 qRound(m_body->height() - bottom - m_dial->height() + m_dialOffset));
    m_dial->raise();
}

// Runs in the constructor and at each resize, so it builds or deletes the panel only when its
// presence has to change. The window's width decides, not the page's.
void CallingMain::updatePanel()
{
    const int width = window() ? window()->width() : this->width();
    const bool show = showsPanel(width);
    m_divider->setVisible(show);
    if (show && !m_panel) {
        // The callback holds the shell weakly, so the panel does not prolong the shell's life;
        // once the shell is gone, it does nothing.
        m_panel = new WebPanel(
            m_shell ? m_shell->webPageUrl() : QUrl(),
            [shell = std::weak_ptr<CallingShell>(m_shell)](const QUrl &url) {
                if (auto s = shell.lock())
                    s->openUrl(url);
            },
            this);
        // The panel takes what the column leaves and never holds the window wider.
        m_panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The cast holds because the constructor installs a QHBoxLayout. Inserting at 2 puts the
        // panel after the divider and pushes the stretch to 3.
        auto *row = static_cast<QHBoxLayout *>(layout());
        row->insertWidget(2, m_panel, 1);
        // The stretch gives way to the panel.
        row->setStretch(3, 0);
    } else if (!show && m_panel) {
        // Deleting the panel also takes it out of the layout, which returns the stretch to index 2
        // for the next insertion. The pointer must be cleared, or a wider window would get no new
        // panel.
        delete m_panel;
        m_panel = nullptr;
    }
}

void CallingMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The header takes 14 % of the window's height.
    const int windowHeight = window() ? window()->height() : height();
    // A window 800 px high gives a header of 112 px; at 300 px the share is only 42, so the
    // minimum of 48 applies.
    m_header->setFixedHeight(
        qMax(CallingStyle::headerMinHeight, qRound(CallingStyle::headerShare * windowHeight)));
    updatePanel();
    placeDialButton();
}

// Only watches: the event is passed on, so the body still handles it. The body has its new size by
// the time the event arrives.
bool CallingMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::Resize)
        placeDialButton();
    return QWidget::eventFilter(watched, event);
}

void CallingMain::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QImage background =
        KitAssets::coverImage(QString::fromLatin1(KitAssets::backgroundChat), size());
    // Without a usable picture the brand colour fills the page instead.
    if (!background.isNull())
        painter.drawImage(rect(), background);
    else
        painter.fillRect(rect(), QColor::fromRgba(kCallingBrand));
}

void CallingMain::handleMessageOpenedApp(const QVariantMap &message)
{
    if (message.isEmpty() || !m_shell)
        return;
    qDebug().noquote() << "Calling: opened from a push message" << message.value("title")
                       << message.value("body") << message.value("data");
    // A missing or unsuitable value gives an empty map, and then neither branch runs. If both keys
    // are present, only internal_chat_id is followed.
    const QVariantMap data = message.value(QStringLiteral("data")).toMap();
    bool ok = false;
    if (data.contains(QStringLiteral("internal_chat_id"))) {
        // Going through toString() accepts the id as a number or as text, so 42 and "42" both give
        // 42.
        const int id = data.value(QStringLiteral("internal_chat_id")).toString().toInt(&ok);
        if (!ok) {
            qWarning() << "Calling: the push message's internal_chat_id is no integer";
            return;
        }
        m_shell->goToInternalChat(id);
        m_shell->changeTab(1);
        return;
    }
    if (data.contains(QStringLiteral("conversation_id"))) {
        // This comes before the id is parsed, so a bad conversation_id still goes to the chat,
        // while a bad internal_chat_id above changes nothing.
        m_shell->goToChat();
        const int id = data.value(QStringLiteral("conversation_id")).toString().toInt(&ok);
        if (!ok) {
            qWarning() << "Calling: the push message's conversation_id is no integer";
            return;
        }
        m_shell->openSocialConversation(this, id);
    }
}

} // namespace zara::calling
