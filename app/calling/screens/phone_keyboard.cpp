/*
 * Adds keyboard, clipboard and focus handling to an editable PhonePad. An event filter on the
 * number field catches Enter and times mouse presses: Enter runs action(), which passes the
 * trimmed number to the callback, and a press held long enough runs pasteFromClipboard(). Other
 * events pass through to the field, so normal typing and cursor placement still work.
 */
#include "calling/screens/phone_keyboard.h"

#include "calling/screens/calling_style.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTimer>

namespace zara::calling {

PhoneKeyboard::PhoneKeyboard(RelativeUnit sx, RelativeUnit sy,
                             std::function<void(const QString &)> onCall, QWidget *top,
                             std::function<void()> onOpen, std::function<void()> onClose,
                             QWidget *parent)
    : PhonePad(Options{.sx = std::move(sx),
                       .sy = std::move(sy),
                       .keyDiameter = CallingStyle::padKeyDial,
                       .numberFont = CallingStyle::padNumberFontDial,
                       .editable = true,
                       .top = top,
                       .actionIcon = QStringLiteral("assets/icons/call.svg"),
                       .onOpen = std::move(onOpen),
                       .onClose = std::move(onClose)},
               parent)
    , m_onCall(std::move(onCall))
{
    setObjectName(QStringLiteral("phoneKeyboard"));
    // Enter is taken only while the field has the focus; a long press on the field pastes.
    field()->installEventFilter(this);
    m_pressTimer = new QTimer(this);
    m_pressTimer->setSingleShot(true);
    // Uses the platform's own press-and-hold time, so the paste gesture matches other long presses
    // on the device.
    m_pressTimer->setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    connect(m_pressTimer, &QTimer::timeout, this, [this] { pasteFromClipboard(); });
}

PhoneKeyboard::~PhoneKeyboard() = default;

void PhoneKeyboard::showEvent(QShowEvent *event)
{
    PhonePad::showEvent(event);
    // Focus is set on the next turn of the event loop, after the show event has been handled. With
    // the field as context object, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, field(), [f = field()] { f->setFocus(Qt::OtherFocusReason); });
}

bool PhoneKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != field())
        return PhonePad::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // A repeated Enter is swallowed (true), while a first Enter on an empty or unfocused field
        // goes on to the field (false). Holding Enter on 101 thus calls once.
        if (key->isAutoRepeat() || !field()->hasFocus() || number().isEmpty())
            return key->isAutoRepeat(); // a held Enter goes no further, and calls once
        action();
        return true;
    }
    case QEvent::MouseButtonPress:
        m_pressTimer->start();
        return false;
    case QEvent::MouseButtonRelease:
        // A release before the interval has run out cancels the paste, so a short tap only places
        // the cursor.
        m_pressTimer->stop();
        return false;
    default:
        return false;
    }
}

void PhoneKeyboard::pasteFromClipboard()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        qDebug().noquote() << "Error pasting from clipboard: no clipboard";
        return;
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString text = clipboard->text();
    text.remove(blanks);
    // A clipboard holding only white space, or no text, leaves the typed number as it is.
    if (!text.isEmpty())
        setNumber(text);
}

void PhoneKeyboard::keyPressed()
{
    // A hidden pad must not pull the focus away from whatever is on screen.
    if (isVisible())
        field()->setFocus(Qt::OtherFocusReason);
}

void PhoneKeyboard::action()
{
    if (m_onCall)
        m_onCall(number().trimmed());
}

} // namespace zara::calling
