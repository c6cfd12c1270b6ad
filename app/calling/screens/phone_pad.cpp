/*
 * Lays out a number field, twelve character keys, an optional action button and a delete key, and
 * turns clicks into edits of the field. The field's text is the central state: each change of it
 * runs follow(), which enables the action button and shows the delete key. Key presses and
 * deletions then call virtual hooks for the subclasses. Two timers tell a tap on the delete key
 * from a long press. The open callback runs first in the constructor, the close callback in the
 * destructor.
 */
#include "calling/screens/phone_pad.h"

#include "calling/screens/calling_style.h"
#include "ui/assets/kit_assets.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::calling {

namespace {

// A round key of the pads: a filled circle with a character or an icon.
class PadRoundKey final : public QAbstractButton
{
public:
    PadRoundKey(double diameter, QRgb fill, QWidget *parent)
        : QAbstractButton(parent)
        , m_fill(fill)
    {
        setFixedSize(px(diameter), px(diameter));
        setCursor(Qt::PointingHandCursor);
    }

    // Does not repaint by itself, so the path is to be set before the key is shown. When painting,
    // an icon takes the place of the text.
    void setIconPath(const QString &path) { m_icon = path; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = QColor::fromRgba(m_fill);
        // Pressing doubles the opacity, capped at fully opaque: an alpha of 0.3 becomes 0.6, and
        // 0.7 becomes 1.0 instead of 1.4.
        if (isDown())
            fill.setAlphaF(std::min(1.0f, fill.alphaF() * 2));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(rect());
        if (!m_icon.isEmpty()) {
            const double side = width() * 0.45;
            const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
            KitAssets::paint(painter, box, m_icon, QColor::fromRgba(AppColors::white));
            return;
        }
        painter.setPen(QColor::fromRgba(CallingStyle::padText));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    QRgb m_fill;
    QString m_icon;
};

// The delete key: a backspace mark in a square box that fades while pressed.
class PadDeleteKey final : public QAbstractButton
{
public:
    PadDeleteKey(double side, QWidget *parent)
        : QAbstractButton(parent)
    {
        setFixedSize(px(side), px(side));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isDown() ? 0.2 : 1.0);
        const double side = width() * 0.4;
        const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
        KitAssets::paint(painter, box, QStringLiteral("assets/icons/calling_backspace.svg"),
                         QColor::fromRgba(CallingStyle::padDeleteIcon));
    }
};

} // namespace

PhonePad::PhonePad(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    // Runs before the field and the keys exist and before a subclass is constructed, so the
    // callback must not use the pad yet.
    if (m_options.onOpen)
        m_options.onOpen();
    const RelativeUnit &sy = m_options.sy;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(
        px(m_options.sx(CallingStyle::padSide)), px(sy(CallingStyle::padTop)),
        px(m_options.sx(CallingStyle::padSide)), px(sy(CallingStyle::padBottom)));
    column->setSpacing(px(sy(CallingStyle::padGap)));
    if (m_options.top)
        column->addWidget(m_options.top);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("padNumber"));
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setFrame(false);
    m_field->setReadOnly(!m_options.editable);
    QFont numberFont = m_field->font();
    numberFont.setBold(true);
    numberFont.setPixelSize(px(sy(m_options.numberFont)));
    m_field->setFont(numberFont);
    QPalette looks = m_field->palette();
    looks.setColor(QPalette::Base, Qt::transparent);
    looks.setColor(QPalette::Text, QColor::fromRgba(CallingStyle::padText));
    m_field->setPalette(looks);
    if (!m_options.editable)
        m_field->setFocusPolicy(Qt::NoFocus);
    column->addWidget(m_field);
    // follow() dereferences m_delete, so the text must not change until the delete key has been
    // created below.
    connect(m_field, &QLineEdit::textChanged, this, [this] { follow(); });

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(px(m_options.sx(CallingStyle::padColumnGap)));
    grid->setVerticalSpacing(px(sy(CallingStyle::padGap)));
    const QString keys = QStringLiteral("123456789*0#");
    QFont keyFont = font();
    keyFont.setPixelSize(px(sy(CallingStyle::padKeyFont)));
    // Three keys to a row: index 10, the "0", lands in row 3, column 1, so the action button at
    // row 4, column 1 sits right under it.
    for (int i = 0; i < keys.size(); ++i) {
        const QString key = keys.mid(i, 1);
        auto *button = new PadRoundKey(sy(m_options.keyDiameter), CallingStyle::padKeyFill, this);
        button->setObjectName(QStringLiteral("key_") + key);
        button->setText(key);
        button->setFont(keyFont);
        // Without focus of its own, a clicked key leaves the caret in the field when the pad is
        // editable.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QAbstractButton::clicked, this, [this, key] { appendKey(key); });
        grid->addWidget(button, i / 3, i % 3, Qt::AlignCenter);
        m_keys.append(button);
    }
    if (!m_options.actionIcon.isEmpty()) {
        auto *button =
            new PadRoundKey(sy(m_options.keyDiameter), CallingStyle::padActionFill, this);
        button->setObjectName(QStringLiteral("padAction"));
        button->setIconPath(m_options.actionIcon);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QAbstractButton::clicked, this, [this] {
            if (!number().isEmpty())
                action();
        });
        grid->addWidget(button, 4, 1, Qt::AlignCenter);
        m_action = button;
    }
    auto *erase = new PadDeleteKey(sy(CallingStyle::padKeyDial), this);
    erase->setObjectName(QStringLiteral("key_delete"));
    erase->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(erase, 4, 2, Qt::AlignCenter);
    grid->setRowMinimumHeight(4, px(sy(CallingStyle::padKeyDial)));
    m_delete = erase;
    column->addLayout(grid);

    // A tap removes one character; a long press, once recognised, starts the repeat.
    m_holdTimer = new QTimer(this);
    m_holdTimer->setSingleShot(true);
    m_holdTimer->setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    m_repeatTimer = new QTimer(this);
    m_repeatTimer->setInterval(CallingStyle::padRepeatMs);
    connect(m_holdTimer, &QTimer::timeout, this, [this] { startRepeat(); });
    connect(m_repeatTimer, &QTimer::timeout, this, [this] { clearNumber(); });
    connect(erase, &QAbstractButton::pressed, m_holdTimer, qOverload<>(&QTimer::start));
    connect(erase, &QAbstractButton::released, this, [this] {
        // Both timers are read before they are stopped. A release while the hold timer still runs
        // is a tap and deletes one character; once it has fired, the repeat has taken over and the
        // release deletes nothing more, even if the repeat already ended on an empty field.
        const bool wasHeld = m_repeatTimer->isActive();
        const bool tapped = m_holdTimer->isActive();
        m_holdTimer->stop();
        stopRepeat();
        if (tapped && !wasHeld)
            clearNumber();
    });
    // The character keys start disabled and wait for a call of setAccount() with a usable account.
    setAccount(std::nullopt);
    follow();
}

// The child widgets still exist here, but the subclass part is already gone, so virtual hooks
// would no longer reach it.
PhonePad::~PhonePad()
{
    if (m_options.onClose)
        m_options.onClose();
}

QString PhonePad::number() const
{
    return m_field->text();
}

// Updates the action and delete buttons through textChanged, but calls neither keyPressed() nor
// deleted().
void PhonePad::setNumber(const QString &number)
{
    m_field->setText(number);
}

void PhonePad::setAccount(const std::optional<SipAccount> &account)
{
    const bool usable = account && !account->isEmpty();
    for (QAbstractButton *key : m_keys)
        key->setEnabled(usable);
}

bool PhonePad::isRepeatingDelete() const
{
    return m_repeatTimer->isActive();
}

// The text is set first so that keyPressed() reads a number that includes the new key. The key
// goes to the end, wherever the caret is.
void PhonePad::appendKey(const QString &key)
{
    m_field->setText(m_field->text() + key);
    keyPressed();
}

// Removes only the last character, so "123" becomes "12". On an empty field it ends the repeat and
// skips deleted(), so no hook reports a deletion that did not happen.
void PhonePad::clearNumber()
{
    if (m_field->text().isEmpty()) {
        stopRepeat();
        return;
    }
    m_field->setText(m_field->text().chopped(1));
    deleted();
}

// The first repeated deletion comes one interval after this call, not at once.
void PhonePad::startRepeat()
{
    m_repeatTimer->start();
}

void PhonePad::stopRepeat()
{
    m_repeatTimer->stop();
}

void PhonePad::follow()
{
    const bool any = !m_field->text().isEmpty();
    if (m_action)
        m_action->setEnabled(any);
    // The key keeps its place in the grid while hidden.
    QSizePolicy keep = m_delete->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_delete->setSizePolicy(keep);
    m_delete->setVisible(any);
}

} // namespace zara::calling
