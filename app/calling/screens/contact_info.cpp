/*
 * Builds the contents of a contact sheet once, in the constructor, from an optional contact: a
 * header card, then a card for each SIP account. Alongside the widgets it records a text version
 * of what it put there, which lines() returns. Button clicks go through call() and chat(), which
 * hand the work to the functions in m_ports and do nothing when the one they need is not set.
 * Nothing here refreshes the sheet, so a changed contact or presence needs a new ContactInfo.
 */
#include "calling/screens/contact_info.h"

#include "calling/screens/calling_style.h"
#include "ui/assets/kit_assets.h"
#include "ui/text/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::calling {

namespace {

// A round button with an icon, ringed or filled.
class SheetRoundButton final : public QToolButton
{
public:
    // The ring colour does double duty, since paintEvent hands it to the icon as well. The fill
    // therefore has to contrast with it.
    SheetRoundButton(double side, const QString &icon, QColor ring, QColor fill)
        : m_icon(icon)
        , m_ring(ring)
        , m_fill(fill)
    {
        setFixedSize(px(side), px(side));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Replaces QToolButton's own painting, so a text, hover or pressed look would not appear
    // unless it were drawn here.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_ring, 2));
        painter.setBrush(m_fill);
        // The inset is half the pen's width of 2, which keeps the stroke inside the widget: at 40
        // pixels wide the ellipse spans 1 to 39 and its stroke reaches 0 and 40 without being
        // clipped.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        // Cutting 27% from each side leaves the icon the middle 46%, so a 100 pixel button gives
        // it 46 pixels.
        const QRectF inner = QRectF(rect()).adjusted(width() * 0.27, height() * 0.27,
                                                     -width() * 0.27, -height() * 0.27);
        KitAssets::paint(painter, inner, m_icon, m_ring);
    }

private:
    QString m_icon;
    QColor m_ring;
    QColor m_fill;
};

// The avatar: the first character of the name in a circle ringed by the status colour.
class SheetAvatar final : public QWidget
{
public:
    SheetAvatar(double side, QString letter, QColor ring)
        : m_letter(std::move(letter))
        , m_ring(ring)
    {
        setFixedSize(px(side), px(side));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_ring, 2));
        painter.setBrush(QColor::fromRgba(AppColors::white));
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        // The pen changes only after the circle is drawn, so the ring keeps its status colour.
        // With an empty name there is no letter and just the circle shows.
        painter.setPen(QColor::fromRgba(CallingStyle::padText));
        painter.drawText(rect(), Qt::AlignCenter, m_letter);
    }

private:
    QString m_letter;
    QColor m_ring;
};

// Wraps a filled row in a card. setLayout() moves the widgets already added to the layout under
// the card, so content must not belong to another widget yet. The card is returned without a
// parent, and the caller must add it to a layout that gives it one.
QWidget *sheetCard(QLayout *content)
{
    auto *card = new QWidget;
    // Without auto-fill a plain child widget lets its parent show through, and the palette colour
    // set below would not appear.
    card->setAutoFillBackground(true);
    QPalette looks = card->palette();
    looks.setColor(QPalette::Window, QColor::fromRgba(CallingStyle::bookCardFill));
    card->setPalette(looks);
    card->setLayout(content);
    return card;
}

} // namespace

ContactInfo::ContactInfo(RelativeUnit sx, RelativeUnit sy, std::optional<Contact> entry,
                         PhonebookPorts ports, QWidget *parent)
    : QWidget(parent)
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
    , m_entry(std::move(entry))
    , m_ports(std::move(ports))
{
    setObjectName(QStringLiteral("contactInfo"));
    // With no entry the header is built from a default Contact, while m_entry stays empty and so
    // rules out account rows and chat.
    const Contact shown = m_entry.value_or(Contact{});
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(
        px(m_sx(CallingStyle::contactSheetSide)), px(m_sy(CallingStyle::contactSheetTop)),
        px(m_sx(CallingStyle::contactSheetSide)), px(m_sy(CallingStyle::contactSheetBottom)));
    column->setSpacing(px(m_sy(CallingStyle::contactSheetGap)));
    auto *handle = new QWidget;
    handle->setFixedSize(px(m_sx(CallingStyle::padHandleWidth)),
                         px(m_sy(CallingStyle::padHandleHeight)));
    handle->setAutoFillBackground(true);
    QPalette grey = handle->palette();
    grey.setColor(QPalette::Window, QColor::fromRgba(CallingStyle::padHandle));
    handle->setPalette(grey);
    column->addWidget(handle, 0, Qt::AlignHCenter);

    const QColor status = QColor::fromRgba(CallingStyle::presenceColor(shown.status.id));
    auto *header = new QHBoxLayout;
    header->addWidget(new SheetAvatar(m_sy(CallingStyle::bookAvatar), shown.name.left(1), status));
    auto *names = new QVBoxLayout;
    auto *name = new PlainLabel(shown.name);
    name->setObjectName(QStringLiteral("contactSheetName"));
    name->setWordWrap(true);
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * CallingStyle::contactNameLines +
                           CallingStyle::contactNameSlack);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    names->addWidget(name);
    // Only the first group is shown. A contact without groups gets no label, yet the empty string
    // still goes into m_lines.
    const QString group = shown.groups.isEmpty() ? QString() : shown.groups.first().name;
    if (!group.isEmpty()) {
        auto *groupLabel = new PlainLabel(group);
        groupLabel->setObjectName(QStringLiteral("contactSheetGroup"));
        QPalette looks = groupLabel->palette();
        looks.setColor(QPalette::WindowText, QColor::fromRgba(CallingStyle::bookGroupText));
        groupLabel->setPalette(looks);
        names->addWidget(groupLabel);
    }
    header->addLayout(names, 1);
    auto *alias = new QToolButton;
    alias->setObjectName(QStringLiteral("contactSheetAlias"));
    alias->setText(shown.sipAlias);
    alias->setAutoRaise(true);
    QFont aliasFont = alias->font();
    aliasFont.setBold(true);
    aliasFont.setPixelSize(px(m_sy(CallingStyle::sheetAliasFont)));
    alias->setFont(aliasFont);
    QPalette red = alias->palette();
    red.setColor(QPalette::ButtonText, QColor::fromRgba(CallingStyle::bookAliasText));
    alias->setPalette(red);
    // The contact is captured by value because shown is a local that is gone by the time of a
    // click.
    connect(alias, &QToolButton::clicked, this, [this, shown] { call(shown.sipAlias); });
    header->addWidget(alias);
    auto *callAlias = new SheetRoundButton(m_sy(CallingStyle::bookButton),
                                           QStringLiteral("assets/icons/call.svg"), status,
                                           QColor::fromRgba(AppColors::white));
    callAlias->setObjectName(QStringLiteral("contactSheetCall"));
    connect(callAlias, &QToolButton::clicked, this, [this, shown] { call(shown.sipAlias); });
    header->addWidget(callAlias);
    column->addWidget(sheetCard(header));
    // These three entries are added even when empty, so account lines start at index 3 of lines().
    m_lines << shown.name << group << shown.sipAlias;

    // Decided once for all rows. m_entry is tested before it is dereferenced, and an idUser of -1
    // counts as no user to chat with. The last test hides chat with oneself: idUser 7 with own id
    // 7 gives false. If ownUserId is not set the comparison is with -1, which the earlier test has
    // already excluded, so it passes.
    const bool canChat = m_entry && m_entry->idUser != -1 && m_ports.canChat && m_ports.canChat() &&
                         m_entry->idUser != (m_ports.ownUserId ? m_ports.ownUserId() : -1);
    const QList<ContactSipAccount> accounts =
        m_entry ? m_entry->sipAccounts : QList<ContactSipAccount>();
    for (const ContactSipAccount &account : accounts) {
        auto *row = new QHBoxLayout;
        // Exactly "phone" means mobile and "ip" means desk; any other type, an empty one included,
        // falls through to the computer icon and word.
        const bool mobile = account.accountType == QLatin1String("phone");
        const bool desk = account.accountType == QLatin1String("ip");
        const QString icon = mobile ? QStringLiteral("assets/icons/calling_mobile.svg")
                             : desk ? QString::fromLatin1(CallingStyle::deskPhoneIcon)
                                    : QString::fromLatin1(CallingStyle::computerIcon);
        auto *picture = new PlainLabel;
        picture->setPixmap(KitAssets::pixmap(
            icon, QSizeF(CallingStyle::contactDeviceIcon, CallingStyle::contactDeviceIcon)));
        row->addWidget(picture);
        auto *user = new PlainLabel(maskedUserName(account.username));
        user->setObjectName(QStringLiteral("contactSheetAccount"));
        QPalette brand = user->palette();
        brand.setColor(QPalette::WindowText, QColor::fromRgba(CallingStyle::bookOwnName));
        user->setPalette(brand);
        row->addWidget(user, 1);
        // Built up in step with the buttons, so a change to the row needs the same change here. A
        // "phone" account named "0123456789" with chat ends as "mobile ***456789 +chat +call".
        QString line = (mobile ? QStringLiteral("mobile ")
                        : desk ? QStringLiteral("desk ")
                               : QStringLiteral("computer ")) +
                       user->text();
        if (canChat) {
            auto *chatButton = new SheetRoundButton(
                m_sy(CallingStyle::bookButton), QStringLiteral("assets/icons/calling_chat.svg"),
                QColor::fromRgba(AppColors::white), QColor::fromRgba(CallingStyle::bookChatFill));
            chatButton->setObjectName(QStringLiteral("contactSheetChat"));
            connect(chatButton, &QToolButton::clicked, this, [this] { chat(); });
            row->addWidget(chatButton);
            line += QStringLiteral(" +chat");
        }
        auto *callButton = new SheetRoundButton(
            m_sy(CallingStyle::bookButton), QStringLiteral("assets/icons/call.svg"),
            QColor::fromRgba(CallingStyle::presenceColor(account.status.id)),
            QColor::fromRgba(AppColors::white));
        callButton->setObjectName(QStringLiteral("contactSheetAccountCall"));
        // The call needs the full user name; the label beside it holds only the masked form, which
        // could not be dialled.
        const QString number = account.username;
        connect(callButton, &QToolButton::clicked, this, [this, number] { call(number); });
        row->addWidget(callButton);
        column->addWidget(sheetCard(row));
        m_lines << line + QStringLiteral(" +call");
    }
}

// The three stars are fixed and do not reflect how much was cut: "0123456789" gives "***456789",
// "1234" gives "***1234" and an empty name gives "***".
QString ContactInfo::maskedUserName(const QString &username)
{
    return QStringLiteral("***") + username.right(6);
}

QStringList ContactInfo::lines() const
{
    return m_lines;
}

// Serves both header buttons, which pass the SIP alias, and the account rows, which pass the full
// user name. The contact's name goes along, or an empty string when there is no entry.
void ContactInfo::call(const QString &number)
{
    if (m_ports.call)
        m_ports.call(this, number, m_entry ? m_entry->name : QString());
}

// Chat is addressed to the contact's user id and not to an account, so the chat button does the
// same in every row.
void ContactInfo::chat()
{
    if (m_ports.directChat && m_entry)
        m_ports.directChat(this, m_entry->idUser);
}

} // namespace zara::calling
