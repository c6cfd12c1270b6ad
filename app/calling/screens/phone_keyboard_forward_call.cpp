/*
 * Builds the pad for transferring a call by giving PhonePad a header row and an action icon and
 * answering one of its hooks. The base class owns the number, the keys and the delete key; when
 * its action button is clicked with a number present it calls action(), which passes that number
 * to the transfer callback. The contact search lies in the header row and runs a callback of its
 * own, with no number involved.
 */
#include "calling/screens/phone_keyboard_forward_call.h"

#include "calling/screens/calling_style.h"
#include "ui/assets/kit_assets.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::calling {

namespace {

// The grey drag handle above the transfer pad.
class ForwardPadHandle final : public QWidget
{
public:
    explicit ForwardPadHandle(const RelativeUnit &sx, const RelativeUnit &sy)
    {
        setFixedSize(px(sx(CallingStyle::padHandleWidth)), px(sy(CallingStyle::padHandleHeight)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(CallingStyle::padHandle));
        const double pill = height() / 2.0; // round ends
        painter.drawRoundedRect(rect(), pill, pill);
    }
};

// Returns a widget without a parent; PhonePad's constructor adds it to its layout, which takes it
// over. The search button and status likewise become children of top once the row joins the
// column.
QWidget *forwardPadTop(const RelativeUnit &sx, const RelativeUnit &sy,
                       std::function<void()> onSearch, QWidget *status)
{
    auto *top = new QWidget;
    auto *column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ForwardPadHandle(sx, sy), 0, Qt::AlignHCenter);
    auto *row = new QHBoxLayout;
    auto *search = new QToolButton;
    search->setObjectName(QStringLiteral("padContactSearch"));
    search->setAutoRaise(true);
    const int side = px(sy(CallingStyle::padSearchIcon));
    search->setIcon(QIcon(KitAssets::pixmap(QString::fromLatin1(CallingStyle::searchContactIcon),
                                            QSizeF(side, side))));
    search->setIconSize(QSize(side, side));
    search->setCursor(Qt::PointingHandCursor);
    QObject::connect(search, &QToolButton::clicked, top, [onSearch] {
        if (onSearch)
            onSearch();
    });
    row->addWidget(search);
    row->addStretch(1);
    if (status)
        row->addWidget(status);
    column->addLayout(row);
    return top;
}

} // namespace

// sx and sy are copied rather than moved, because forwardPadTop reads them again in the same
// initialiser list.
PhoneKeyboardForwardCall::PhoneKeyboardForwardCall(RelativeUnit sx, RelativeUnit sy,
                                                   std::function<void(const QString &)> onTransfer,
                                                   std::function<void()> onSearchContacts,
                                                   QWidget *status, std::function<void()> onOpen,
                                                   std::function<void()> onClose, QWidget *parent)
    : PhonePad(Options{.sx = sx,
                       .sy = sy,
                       .keyDiameter = CallingStyle::padKeyInCall,
                       .numberFont = CallingStyle::padNumberFont,
                       .top = forwardPadTop(sx, sy, std::move(onSearchContacts), status),
                       .actionIcon = QString::fromLatin1(CallingStyle::referIcon),
                       .onOpen = std::move(onOpen),
                       .onClose = std::move(onClose)},
               parent)
    , m_onTransfer(std::move(onTransfer))
{
    setObjectName(QStringLiteral("referKeypad"));
    field()->setObjectName(QStringLiteral("referTarget"));
    // The base class makes this button only for a non-empty actionIcon; without one actionButton()
    // would be null here.
    actionButton()->setObjectName(QStringLiteral("referSubmit"));
}

// Reads the field at the moment of the click and leaves the text in place, so a second click hands
// over the same number.
void PhoneKeyboardForwardCall::action()
{
    if (m_onTransfer)
        m_onTransfer(number());
}

} // namespace zara::calling
