/*
 * Builds the menu tab: a header with avatar and names, then a card with the server address,
 * language and font size, utility rows and the logout button, over a painted background. rebuild
 * creates the widgets, while showUser and showSettings write the current values into them, both at
 * the end of a rebuild and when the session or the shell reports a change. Taps are passed to the
 * shell, the account calls or a pushed page; the font size and the logout state come back through
 * the listeners set up in the constructor. Session, shell and account calls may each be absent, so
 * they are tested before use. Work that waits for an answer runs through spawn and holds the page
 * in a QPointer, since the page may be gone by then.
 */
#include "menu/screens/menu_main.h"

#include "auth/bloc/authentication_bloc.h"
#include "menu/account/account_calls.h"
#include "menu/localization/menu_texts.h"
#include "menu/menu_shell.h"
#include "menu/screens/menu_style.h"
#include "menu/screens/my_menu_bottom_sheet.h"
#include "menu/screens/update_avatar.h"
#include "menu/screens/update_user_information.h"
#include "platform/guarded_zone.h"
#include "shared_screens/feature_screens.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/box_button.h"
#include "ui/buttons/icon_label_button.h"
#include "ui/images/my_network_avatar.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/sheets/my_bottom_sheet.h"
#include "ui/sizing/static_relative_builder.h"
#include "ui/text/plain_label.h"
#include "ui/toast/my_toast.h"

#include <QComboBox>
#include <QDateTime>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QIcon>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>
#include <stdexcept>

namespace zara::menu {

namespace {

// The avatar's full height in whole pixels. onScrolled divides by it, so it must stay above zero.
constexpr int kMenuAvatarPx = int(MenuStyle::avatarSize);

// Makes one round font size button. Its look is not final on return: the opacity effect starts at
// Qt's default until showSettings calls setButtonOn.
QToolButton *fontButton(const QString &glyph, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(glyph);
    button->setFixedSize(MenuStyle::fontButtonPx, MenuStyle::fontButtonPx);
    button->setCursor(Qt::PointingHandCursor);
    // A radius of half the side turns the square button into a circle.
    button->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: white; border: "
                                         "none; border-radius: %2; font-size: %3; "
                                         "font-weight: bold; padding: 0; }")
                              .arg(QColor::fromRgba(MenuStyle::brand).name(),
                                   cssPx(MenuStyle::fontButtonPx / 2),
                                   cssPx(MenuStyle::fontIconPx)));
    // setButtonOn looks for exactly this effect type. With another effect in its place the button
    // would still be disabled, but it would no longer look dimmed.
    button->setGraphicsEffect(new QGraphicsOpacityEffect(button));
    return button;
}

void setButtonOn(QToolButton *button, bool on)
{
    button->setEnabled(on);
    if (auto *fade = qobject_cast<QGraphicsOpacityEffect *>(button->graphicsEffect()))
        fade->setOpacity(on ? 1.0 : MenuStyle::disabledOpacity);
}

// A decimal id of a push message's data map; throws when the value is not one.
int pushId(const QVariant &value)
{
    // The text must fit an int in base 10, with spaces around it allowed: " 42 " gives 42, while
    // "0x2A", "" and "3000000000" throw. The variant itself must also be a string, so a number 42
    // throws although its text would parse.
    bool ok = false;
    const int id = value.toString().trimmed().toInt(&ok, 10);
    if (!ok || value.typeId() != QMetaType::QString)
        throw std::invalid_argument("The push message's id is not a decimal integer");
    return id;
}

} // namespace

// The scroll area and its scroll bar connection are made once and outlive every rebuild, which
// swaps only the content inside. rebuild has to run before the two listeners are registered,
// because onSession and showSettings write to widgets that it creates.
MenuMain::MenuMain(MenuTabSetup setup, QWidget *parent)
    : QWidget(parent)
    , m_setup(std::move(setup))
{
    setObjectName(QStringLiteral("MenuMain"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("menuList"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    page->addWidget(m_scroll);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &MenuMain::onScrolled);
    rebuild();
    if (m_setup.session) {
        // Changes only: the state at start is shown, not acted on.
        m_setup.session->listen(this,
                                [this](const AuthenticationState &state) { onSession(state); });
    }
    if (m_setup.shell)
        m_setup.shell->listenSettings(this, [this] { showSettings(); });
}

// Replaces the whole content with a newly built tree and points the widget members at it. Texts
// are looked up during the build, so labels already on screen keep their language until the next
// rebuild; showSettings refreshes only the values.
void MenuMain::rebuild()
{
    const auto texts = MenuTexts::of(this);
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("menuContent"));
    // The picture drawn by paintEvent has to show through the content. The id selector in the
    // style sheet limits the transparent background to this widget, so the card and the buttons
    // keep theirs.
    list->setAttribute(Qt::WA_TranslucentBackground);
    list->setStyleSheet(QStringLiteral("#menuContent { background: transparent; }"));
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(MenuStyle::menuSidePx, MenuStyle::menuTopPx, MenuStyle::menuSidePx,
                               0);
    column->setSpacing(MenuStyle::menuGapPx);

    // The avatar header, then the name with the edit icon and the username.
    m_avatarBox = new QWidget(list);
    // The height is fixed rather than left to the layout because onScrolled shrinks this box as
    // the list moves.
    m_avatarBox->setFixedHeight(kMenuAvatarPx);
    auto *avatarRow = new QHBoxLayout(m_avatarBox);
    avatarRow->setContentsMargins(0, 0, 0, 0);
    // A previous avatar belongs to the old box and goes away with it. Cleared here, the pointer
    // makes showUser add an avatar to the new, empty layout instead of trying to replace one that
    // is not in it, and makes onScrolled return early until then.
    m_avatar = nullptr;
    column->addWidget(m_avatarBox);
    auto *nameRow = new QHBoxLayout;
    nameRow->addStretch(1);
    m_fullName = new PlainLabel(list);
    m_fullName->setObjectName(QStringLiteral("fullName"));
    m_fullName->setStyleSheet(QStringLiteral("color: white; font-size: %1; font-weight: 600;")
                                  .arg(cssPx(MenuStyle::nameText)));
    nameRow->addWidget(m_fullName);
    auto *edit = new QToolButton(list);
    edit->setObjectName(QStringLiteral("editProfile"));
    edit->setText(QStringLiteral("✎"));
    edit->setAutoRaise(true);
    edit->setCursor(Qt::PointingHandCursor);
    edit->setStyleSheet(QStringLiteral("color: white; font-size: %1; border: none;")
                            .arg(cssPx(MenuStyle::editIcon)));
    // The pencil opens the avatar page; the name and e-mail are passed to the page behind the last
    // utility row.
    connect(edit, &QToolButton::clicked, this, &MenuMain::openAvatar);
    nameRow->addWidget(edit);
    nameRow->addStretch(1);
    column->addLayout(nameRow);
    m_username = new PlainLabel(list);
    m_username->setObjectName(QStringLiteral("username"));
    m_username->setAlignment(Qt::AlignCenter);
    m_username->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2;")
            .arg(AppColors::css(MenuStyle::usernameInk), cssPx(MenuStyle::usernameText)));
    column->addWidget(m_username);
    // White on the page's pale picture needs a soft dark edge to be read.
    for (QWidget *onPicture : {static_cast<QWidget *>(m_fullName), static_cast<QWidget *>(edit),
                               static_cast<QWidget *>(m_username)}) {
        // Each widget gets its own effect: Qt moves an effect that is set on a second widget, so a
        // shared one would end up on the last widget only.
        auto *shadow = new QGraphicsDropShadowEffect(onPicture);
        shadow->setOffset(0, 1);
        shadow->setBlurRadius(MenuStyle::nameShadowBlurPx);
        shadow->setColor(QColor::fromRgba(MenuStyle::nameShadow));
        onPicture->setGraphicsEffect(shadow);
    }

    auto *card = new QWidget(list);
    card->setObjectName(QStringLiteral("menuCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the white fill and the rounded corners from being applied to the
    // widgets inside the card.
    card->setStyleSheet(QStringLiteral("#menuCard { background: white; border-radius: %1; }")
                            .arg(cssPx(MenuStyle::cardCorner)));
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(MenuStyle::menuCardPaddingPx, MenuStyle::menuCardPaddingPx,
                                   MenuStyle::menuCardPaddingPx, MenuStyle::menuCardPaddingPx);
    cardColumn->setSpacing(MenuStyle::menuCardGapPx);

    // The server block: only with an address entered at an earlier sign-in.
    const std::optional<QString> server =
        m_setup.previousServer ? m_setup.previousServer() : std::nullopt;
    if (server) {
        auto *row = new QHBoxLayout;
        auto *label = new PlainLabel(texts->text(MenuText::server), card);
        label->setStyleSheet(
            QStringLiteral("color: %1; font-size: %2;")
                .arg(AppColors::css(MenuStyle::fadedInk), cssPx(MenuStyle::rowText)));
        row->addWidget(label);
        auto *address = new PlainLabel(*server, card);
        address->setObjectName(QStringLiteral("serverAddress"));
        address->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        address->setStyleSheet(
            QStringLiteral("color: black; font-size: %1;").arg(cssPx(MenuStyle::rowText)));
        row->addWidget(address, 1);
        cardColumn->addLayout(row);
    }
    cardColumn->addWidget(buildSettings(card));
    cardColumn->addWidget(buildUtilities(card));

    BoxButton::Options logout;
    logout.label = texts->text(MenuText::logout);
    logout.isDesktop = true;
    const StaticRelativeBuilder units(this);
    m_logout = new BoxButton([this] { confirmLogout(); }, units.sxFunction(), units.syFunction(),
                             logout, card);
    m_logout->setObjectName(QStringLiteral("logout"));
    // The new button takes over the running state, so a rebuild in the middle of a logout does not
    // show an idle button.
    m_logout->setLoading(m_loggingOut);
    cardColumn->addWidget(m_logout);
    column->addWidget(card);
    column->addSpacing(MenuStyle::bottomSpacePx);
    column->addStretch(1);

    // setWidget would delete the current content at once. Taking it out first and using
    // deleteLater keeps the old widgets alive until control returns to the event loop, which
    // matters if one of their own signals led here.
    QWidget *old = m_scroll->takeWidget();
    m_scroll->setWidget(list);
    if (old)
        old->deleteLater();
    // The values go in last, as both calls write through members set during the build, and
    // showUser also reads the scroll position of the area that now holds the new content.
    showUser();
    showSettings();
}

// Builds the language and font size rows without their current values; showSettings selects the
// language, writes the size and sets which buttons are enabled, so it must run afterwards.
QWidget *MenuMain::buildSettings(QWidget *parent)
{
    const auto texts = MenuTexts::of(this);
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(MenuStyle::settingsGapPx);
    const QString bold = QStringLiteral("color: black; font-size: %1; font-weight: bold;")
                             .arg(cssPx(MenuStyle::rowText));

    auto *languageRow = new QHBoxLayout;
    auto *languageLabel = new PlainLabel(texts->text(MenuText::language), box);
    languageLabel->setStyleSheet(bold);
    languageRow->addWidget(languageLabel);
    languageRow->addStretch(1);
    m_language = new QComboBox(box);
    m_language->setObjectName(QStringLiteral("language"));
    // The item texts are the same in both languages.
    const QSize flag(MenuStyle::flagWidthPx, MenuStyle::flagHeightPx);
    const auto flagIcon = [&](const char *path) {
        return QIcon(KitAssets::pixmap(QString::fromLatin1(path), flag, {}, devicePixelRatioF()));
    };
    m_language->setIconSize(flag);
    // The order of the two items is fixed: showSettings selects index 0 for Vietnamese and 1 for
    // English. The reverse direction reads the language from the item's data, not from its index.
    m_language->addItem(flagIcon("assets/images/vi_flag.png"), QStringLiteral("Việt Nam"),
                        int(LanguageType::vi));
    m_language->addItem(flagIcon("assets/images/en_flag.png"), QStringLiteral("English"),
                        int(LanguageType::en));
    m_language->setMaxVisibleItems(2);
    // activated is sent for a choice made by the user and not for setCurrentIndex, so showSettings
    // cannot trigger a language change. It is also sent when the current item is picked again,
    // which then repeats the account call.
    connect(m_language, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            changeLanguage(LanguageType(m_language->itemData(index).toInt()));
    });
    languageRow->addWidget(m_language);
    column->addLayout(languageRow);

    auto *fontRow = new QHBoxLayout;
    auto *fontLabel = new PlainLabel(texts->text(MenuText::fontSize), box);
    fontLabel->setStyleSheet(bold);
    fontRow->addWidget(fontLabel);
    fontRow->addStretch(1);
    m_minus = fontButton(QStringLiteral("−"), box);
    m_minus->setObjectName(QStringLiteral("fontSizeMinus"));
    // The tap only asks the shell for a smaller size. The number and the buttons change when
    // showSettings runs, not here.
    connect(m_minus, &QToolButton::clicked, this, [this] {
        if (m_setup.shell)
            m_setup.shell->decreaseFontSize();
    });
    fontRow->addWidget(m_minus);
    m_fontSize = new PlainLabel(box);
    m_fontSize->setObjectName(QStringLiteral("fontSizeValue"));
    m_fontSize->setAlignment(Qt::AlignCenter);
    m_fontSize->setMinimumWidth(MenuStyle::fontValueWidthPx);
    fontRow->addWidget(m_fontSize);
    m_plus = fontButton(QStringLiteral("+"), box);
    m_plus->setObjectName(QStringLiteral("fontSizePlus"));
    connect(m_plus, &QToolButton::clicked, this, [this] {
        if (m_setup.shell)
            m_setup.shell->increaseFontSize();
    });
    fontRow->addWidget(m_plus);
    column->addLayout(fontRow);
    return box;
}

// Stacks the utility rows in the order they are added. The layout is kept in a member because
// utilityLabels reads the rows back from it.
QWidget *MenuMain::buildUtilities(QWidget *parent)
{
    const auto texts = MenuTexts::of(this);
    const StaticRelativeBuilder units(this);
    auto *box = new QWidget(parent);
    m_utilities = new QVBoxLayout(box);
    m_utilities->setContentsMargins(0, 0, 0, 0);
    m_utilities->setSpacing(MenuStyle::utilitiesGapPx);
    // Creates a row whose object name is the prefix plus the given name, for example
    // "utility:debugLog". The accessible name repeats the visible label, and utilityLabels depends
    // on that.
    auto add = [&](const QString &name, const QString &image, const QString &label,
                   std::function<void()> onTap) {
        IconLabelButton::Options row;
        row.image = image;
        row.label = label;
        row.onTap = std::move(onTap);
        auto *button = new IconLabelButton(units.syFunction(), units.sxFunction(), row, box);
        button->setObjectName(QStringLiteral("utility:") + name);
        button->setAccessibleName(label);
        m_utilities->addWidget(button);
        return button;
    };
    // Decided once per build: if hasCallSettings changes later, the row and its divider appear or
    // disappear only with the next rebuild.
    const bool callSettings = m_setup.shell && m_setup.shell->settings().hasCallSettings;
    if (callSettings) {
        add(QStringLiteral("callSettings"), QStringLiteral("assets/icons/call_setting.png"),
            texts->text(MenuText::callSettings), [this] {
                if (m_setup.shell)
                    m_setup.shell->openCallSettings(this);
            });
        auto *divider = new QWidget(box);
        divider->setObjectName(QStringLiteral("callSettingsDivider"));
        divider->setFixedHeight(1);
        divider->setAttribute(Qt::WA_StyledBackground);
        divider->setStyleSheet(
            QStringLiteral("background: %1;").arg(AppColors::css(MenuStyle::dividerInk)));
        m_utilities->addWidget(divider);
    }
    add(QStringLiteral("convertBase64"), QStringLiteral("assets/icons/image_converter.png"),
        texts->text(MenuText::convertBase64), [this] { convertBase64(); });
    add(QStringLiteral("debugLog"), QStringLiteral("assets/icons/clipboard.png"),
        QStringLiteral("Send Debug Log"), [this] { sendDebugLog(); });
    add(QStringLiteral("legacyHome"), QStringLiteral("assets/icons/home.png"),
        texts->text(MenuText::goToApplication), [this] { openLegacyHome(); });
    add(QStringLiteral("userInformation"), QStringLiteral("assets/icons/edit_user_information.png"),
        texts->text(MenuText::changeUserInformation), [this] { openUserInformation(); });
    return box;
}

// Collects the labels from top to bottom. The divider is not an IconLabelButton, so the cast skips
// it: with call settings the layout has six items and the list five labels, without them both have
// four. Before the rows are built the list is empty.
QStringList MenuMain::utilityLabels() const
{
    QStringList labels;
    if (!m_utilities)
        return labels;
    for (int i = 0; i < m_utilities->count(); ++i) {
        if (auto *row = qobject_cast<IconLabelButton *>(m_utilities->itemAt(i)->widget()))
            labels << row->accessibleName();
    }
    return labels;
}

// Reads the user from the session's current state and shows it. The avatar is made anew on each
// call, while the two name labels are only given new text.
void MenuMain::showUser()
{
    // Without a session an empty user is shown rather than the previous one.
    const Authentication user =
        m_setup.session ? informationOf(m_setup.session->state()) : Authentication{};
    MyNetworkAvatar::Options looks;
    looks.url = user.avatar;
    looks.name = user.fullName;
    looks.backgroundColor = QColor::fromRgba(MenuStyle::placeholderGrey);
    looks.size = kMenuAvatarPx;
    // The size is already in pixels, so the scaling function returns its argument unchanged.
    auto *avatar = new MyNetworkAvatar([](double v) { return v; }, looks, m_avatarBox);
    avatar->setObjectName(QStringLiteral("avatar"));
    if (m_avatar) {
        m_avatarBox->layout()->replaceWidget(m_avatar, avatar);
        // replaceWidget takes the old avatar out of the layout, but it remains a child of the box.
        // It is hidden at once so that it does not show until its deferred deletion.
        m_avatar->hide();
        m_avatar->deleteLater();
    } else {
        m_avatarBox->layout()->addWidget(avatar);
        m_avatarBox->layout()->setAlignment(avatar, Qt::AlignCenter);
    }
    m_avatar = avatar;
    // The new avatar has no fade yet. Applying the current scroll position again keeps it from
    // appearing fully opaque when the list is already scrolled.
    onScrolled(m_scroll->verticalScrollBar()->value());
    m_fullName->setText(user.fullName);
    m_username->setText(user.username);
}

// Copies the shell's settings into the controls, or default settings when there is no shell. It
// relies on the widgets made by buildSettings.
void MenuMain::showSettings()
{
    const MenuSettings settings = m_setup.shell ? m_setup.shell->settings() : MenuSettings{};
    {
        // Keeps the combo box from announcing this selection, which mirrors a setting and is not a
        // choice by the user.
        const QSignalBlocker quiet(m_language);
        m_language->setCurrentIndex(settings.language == LanguageType::en ? 1 : 0);
    }
    m_fontSize->setText(QString::number(settings.fontSize, 'f', 1));
    QFont shown = m_fontSize->font();
    // The value is shown at its own size as a preview. Fractions are cut, so 16.5 reads "16.5" but
    // is drawn at 16 pixels; the lower bound of 1 is there because Qt accepts only pixel sizes
    // above zero.
    shown.setPixelSize(qMax(1, int(settings.fontSize)));
    m_fontSize->setFont(shown);
    // The state machine has no bounds: these two buttons keep the size within 15 and 20.
    setButtonOn(m_minus, settings.fontSize > MenuStyle::minFontSize);
    // Also picks the tooltip below, so the text for the largest size appears exactly when the plus
    // button is disabled.
    const bool canGrow = settings.fontSize < MenuStyle::maxFontSize;
    setButtonOn(m_plus, canGrow);
    // Always in Vietnamese.
    m_plus->setToolTip(canGrow ? QStringLiteral("Tăng cỡ chữ")
                               : QStringLiteral("Đã đạt kích thước lớn nhất"));
    // Plus's tooltip shows on a disabled button too.
    m_plus->setAttribute(Qt::WA_AlwaysShowToolTips);
}

// Shrinks and fades the avatar in step with the scroll position. Scrolled by half the avatar's
// height, the fraction is 0.5, so the box has half its height and the avatar half its opacity;
// from one full height on, both stay at zero.
void MenuMain::onScrolled(int value)
{
    if (!m_avatar)
        return;
    const double fraction = std::clamp(double(value) / kMenuAvatarPx, 0.0, 1.0);
    m_avatarBox->setFixedHeight(int(kMenuAvatarPx - kMenuAvatarPx * fraction));
    // setGraphicsEffect deletes the effect it replaces, so effects do not pile up while scrolling.
    auto *fade = new QGraphicsOpacityEffect(m_avatar);
    fade->setOpacity(1.0 - fraction);
    m_avatar->setGraphicsEffect(fade);
}

// Updates the header, then compares the previous and the new logout state. LoggingOut followed by
// AuthenticationInitial finishes the logout; LoggingOut followed by LogOutError frees the button
// again and shows a toast.
void MenuMain::onSession(const AuthenticationState &state)
{
    showUser();
    // Must be read before the next line overwrites the flag, otherwise the end of a logout could
    // not be told from any other signed-out report.
    const bool wasLoggingOut = m_loggingOut;
    m_loggingOut = std::holds_alternative<LoggingOut>(state);
    m_logout->setLoading(m_loggingOut);
    // Only the end of a logout: a session reset elsewhere (the splash's, the login page's) also
    // reports the signed-out state, and must not tear the shell down.
    if (std::holds_alternative<AuthenticationInitial>(state)) {
        if (wasLoggingOut && m_setup.shell)
            m_setup.shell->completeLogout(this);
    } else if (std::holds_alternative<LogOutError>(state)) {
        MyToast::show(MenuTexts::of(this)->text(MenuText::unachievable), MyToastType::fail);
    }
}

// Applies the language through the shell first, then sends it to the account. Without account
// calls the change stays with the shell.
void MenuMain::changeLanguage(LanguageType language)
{
    if (m_setup.shell)
        m_setup.shell->setLanguage(language);
    auto accounts = m_setup.accounts ? m_setup.accounts() : nullptr;
    if (!accounts)
        return;
    const QString locale =
        language == LanguageType::en ? QStringLiteral("en-US") : QStringLiteral("vi-VN");
    // The page may be destroyed before the answer arrives. The request still completes then, but
    // the toast is left out because its text is looked up through the page.
    QPointer<MenuMain> self(this);
    // A failure is not caught here: the guard logs it. The chosen language stands either way.
    spawn(
        [self, accounts, locale]() -> QCoro::Task<> {
            auto sending = accounts->changeInformation({std::nullopt, locale, std::nullopt});
            const ChangeInformation answer = co_await std::move(sending);
            if (answer.success && self)
                MyToast::show(MenuTexts::of(self)->text(MenuText::languageChanged));
        },
        QStringLiteral("language change"));
}

// Asks before logging out; nothing is sent until the user confirms. While a logout is running the
// call does nothing, so a second one cannot be started from here.
void MenuMain::confirmLogout()
{
    if (m_loggingOut)
        return;
    const auto texts = MenuTexts::of(this);
    const StaticRelativeBuilder units(this);
    // The callbacks are created before the sheet exists, so they share a slot that is filled when
    // showConfirmation returns. The QPointer inside becomes null once the route is destroyed,
    // which turns a late close into a no-op.
    auto route = std::make_shared<QPointer<ModalSheetRoute>>();
    auto close = [route] {
        if (*route)
            Navigator::closeRoute(route->data());
    };
    // Captured by value so that the confirm callback does not need this page to be alive.
    auto shell = m_setup.shell;
    *route = MyBottomSheet::showConfirmation(
        this, texts->text(MenuText::logoutMessage),
        [close, shell] {
            close();
            if (shell)
                shell->logOut();
        },
        close, units.sxFunction(), units.syFunction(),
        texts->text(MenuText::logout) + QStringLiteral("?"));
}

// Gives the log line a local time with milliseconds, extended to microseconds when there are any.
QString MenuMain::debugLogMessage()
{
    using namespace std::chrono;
    const qint64 micros =
        duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // For a clock ending in 123045 microseconds, the division leaves 123 milliseconds, printed as
    // ".123", and the remainder 45 is padded to "045", giving ".123045". With a remainder of 0 the
    // text stops at ".123".
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(micros / 1000);
    QString text = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    const int rest = int(micros % 1000);
    if (rest != 0)
        text += QStringLiteral("%1").arg(rest, 3, 10, QLatin1Char('0'));
    return QStringLiteral("Sending new log at ") + text;
}

void MenuMain::sendDebugLog()
{
    auto shell = m_setup.shell;
    if (!shell)
        return;
    QPointer<MenuMain> self(this);
    // The time is taken at the tap, not when the post goes through.
    const QString message = debugLogMessage();
    spawn(
        [self, shell, message]() -> QCoro::Task<> {
            auto posting = shell->sendDebugLog(message);
            const bool sent = co_await std::move(posting);
            // The alert needs a living page for its texts and sizes, so the result is dropped if
            // the page has gone while waiting.
            if (!self)
                co_return;
            const auto texts = MenuTexts::of(self);
            const StaticRelativeBuilder units(self);
            // Shown once the post has answered, in English whatever the language.
            MyBottomSheet::showAlert(self,
                                     sent ? QStringLiteral("Log has been sent to backend")
                                          : texts->text(MenuText::logNotSentMessage),
                                     QStringLiteral("assets/icons/clipboard.png"),
                                     units.sxFunction(), units.syFunction(),
                                     sent ? QStringLiteral("Log sent!")
                                          : texts->text(MenuText::logNotSentTitle));
        },
        QStringLiteral("debug log"));
}

// Takes over the page: it goes into a route, or is deleted here when no navigator is found, so
// callers must not use the pointer afterwards. The value the page returns on closing is ignored.
void MenuMain::push(QWidget *page)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator) {
        delete page;
        return;
    }
    auto pushing = navigator->push(new PageRoute(page));
    QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
}

void MenuMain::openAvatar()
{
    const Authentication user =
        m_setup.session ? informationOf(m_setup.session->state()) : Authentication{};
    // The account calls are fetched anew at each tap rather than kept from construction. They may
    // be null and are handed on as they are.
    auto accounts = m_setup.accounts ? m_setup.accounts() : nullptr;
    push(new UpdateAvatar(user.fullName, accounts, m_setup.shell, m_setup.session, m_setup.dialogs,
                          m_setup.files, this));
}

// The name and e-mail are those in the session at the moment of the tap.
void MenuMain::openUserInformation()
{
    const Authentication user =
        m_setup.session ? informationOf(m_setup.session->state()) : Authentication{};
    auto accounts = m_setup.accounts ? m_setup.accounts() : nullptr;
    push(new UpdateUserInformation(user.fullName, user.email, accounts, m_setup.shell,
                                   m_setup.session, this));
}

void MenuMain::openLegacyHome()
{
    push(FeatureScreens::create(QStringLiteral("HomeMain"), {}));
}

void MenuMain::convertBase64()
{
    const StaticRelativeBuilder units(this);
    MyMenuBottomSheet::showConvertBase64(this, units.sxFunction(), units.syFunction(),
                                         m_setup.dialogs, m_setup.picturesFolder);
}

// Routes a tapped push message by its data. internal_chat_id wins if both ids are present; a
// message with neither is ignored. An id that pushId rejects is reported below and does not reach
// the caller.
void MenuMain::handleMessageOpenedApp(const QVariantMap &data)
{
    if (data.isEmpty() || !m_setup.shell)
        return;
    try {
        if (data.contains(QStringLiteral("internal_chat_id"))) {
            m_setup.shell->openInternalChat(pushId(data.value(QStringLiteral("internal_chat_id"))));
            return;
        }
        if (data.contains(QStringLiteral("conversation_id"))) {
            // Runs before the id is read and the permission checked, so a message with a bad id,
            // or a user without the social permission, still gets this far.
            m_setup.shell->goToChat();
            const int id = pushId(data.value(QStringLiteral("conversation_id")));
            const bool social =
                m_setup.session && permissionsCheckerOf(m_setup.session->state()).social;
            if (!social)
                return;
            // The shell is held by its own pointer so that it lasts through the wait, whereas the
            // page is only observed.
            auto shell = m_setup.shell;
            QPointer<MenuMain> self(this);
            spawn(
                [shell, self, id]() -> QCoro::Task<> {
                    if (!self)
                        co_return;
                    auto opening = shell->openSocialChat(self.data(), id);
                    co_await std::move(opening);
                },
                QStringLiteral("push routing"));
        }
    } catch (...) {
        // Covers what is thrown while routing. A failure after the coroutine has been suspended no
        // longer passes through here.
        GuardedZone::report(std::current_exception(), QStringLiteral("push routing"));
    }
}

// Draws the background behind the transparent scroll area, asking for a picture that covers the
// current size; a null picture is replaced by a plain fill in the brand colour.
void MenuMain::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QImage background =
        KitAssets::coverImage(QLatin1String(KitAssets::backgroundChat), size());
    if (background.isNull())
        painter.fillRect(rect(), QColor::fromRgba(MenuStyle::brand));
    else
        painter.drawImage(rect(), background);
}

} // namespace zara::menu
