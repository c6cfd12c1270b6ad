#pragma once

#include "auth/models/hide_phone_number_options.h"
#include "bookings/booking/booking.h"
#include "bookings/localization/booking_texts.h"
#include "ui/sizing/relative_unit.h"

#include <QMarginsF>
#include <QWidget>
#include <functional>

namespace zara::bookings {

// The white card of the booking list and its placeholder: rounded corners and a soft shadow,
// inset by the card's margin; its layout goes inside the card.
class BookingCardFrame : public QWidget
{
public:
    BookingCardFrame(const RelativeUnit &sy, QMarginsF margin, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QMarginsF m_margin;
    double m_radius;
    double m_spread;
    double m_blur;
};

// One reservation in the booking list: the code and store, the guest with the phone (masked by
// the account's rule; a tap calls the full number), the creator (a tap opens the staff profile),
// the date, time and tables, the note and promotions when there are any, the status and the
// guests. Dates and hours are shown as the server sends them. Any other tap is the card's own.
class BookingInfoCard final : public BookingCardFrame
{
public:
    struct Actions
    {
        std::function<void()> onTap;
        // Calls number for the guest named name.
        std::function<void(const QString &number, const QString &name)> call;
        std::function<void(const User &creator)> openCreator;
        HidePhoneNumberOptions masking;
    };

    BookingInfoCard(Booking booking, const BookingTexts &texts, const RelativeUnit &sy,
                    const RelativeUnit &sx, QMarginsF margin, Actions actions,
                    QWidget *parent = nullptr);

    const Booking &booking() const { return m_booking; }

    // Parts a person sees (null when not shown).
    QWidget *phoneRow() const { return m_phoneRow; }
    QWidget *creatorRow() const { return m_creatorRow; }
    QWidget *noteSection() const { return m_noteSection; }
    int separatorCount() const { return m_separators; }

    // "8 Guests": the number and the label, singular up to one.
    static QString guestsText(int guests, const BookingTexts &texts);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void addSeparator();

    Booking m_booking;
    Actions m_actions;
    RelativeUnit m_sy;
    QWidget *m_phoneRow = nullptr;
    QWidget *m_creatorRow = nullptr;
    QWidget *m_noteSection = nullptr;
    int m_separators = 0;
};

// The loading placeholder with the card's frame: light-grey bars with a white sweep.
class BookingShimmer final : public BookingCardFrame
{
public:
    BookingShimmer(const RelativeUnit &sy, QMarginsF margin = {}, QWidget *parent = nullptr);
    ~BookingShimmer() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    RelativeUnit m_sy;
    double m_phase = 0;
    int m_timer = 0;
    void timerEvent(QTimerEvent *event) override;
};

} // namespace zara::bookings
