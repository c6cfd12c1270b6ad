/*
 * Shows the calling tab's contact sheet and dial pad as modal routes. Each show method builds its
 * content widget and hands it to openCallingSheet, which wraps it in a full-area widget and pushes
 * that as a route on the navigator around the context. The area lays the panel out, paints the
 * white shape behind it and asks the navigator to pop on a left click that no child took.
 * Ownership of the content passes on with the call, so the content is already deleted when a null
 * route comes back.
 */
#include "calling/screens/my_calling_bottom_sheet.h"

#include "calling/screens/calling_style.h"
#include "calling/screens/contact_info.h"
#include "calling/screens/phone_keyboard.h"
#include "ui/navigation/navigator.h"
#include "ui/sheets/modal_sheet_route.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace zara::calling {

namespace {

// The sheet's whole area: transparent, with the white panel at the bottom left; a click that no
// control takes closes the sheet.
class CallingSheetArea final : public QWidget
{
public:
    CallingSheetArea(QWidget *content, int band)
        : m_panel(new QWidget(this))
        , m_band(band)
    {
        setObjectName(QStringLiteral("callingSheet"));
        auto *column = new QVBoxLayout(m_panel);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(content);
        m_panel->setObjectName(QStringLiteral("callingSheetPanel"));
        m_panel->setFixedWidth(CallingStyle::padPanelWidth);
    }

    QWidget *panel() const { return m_panel; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // The panel gets its preferred height, but no more than what is left above the band: with
        // a hint of 700, an area of 600 and a band of 75 it becomes 525 high and starts at y 0.
        const int height = std::min(m_panel->sizeHint().height(), this->height() - m_band);
        m_panel->setGeometry(0, this->height() - m_band - height, CallingStyle::padPanelWidth,
                             height);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The white reaches down through the band, although the panel widget itself ends above it.
        const QRectF panel = QRectF(m_panel->geometry()).adjusted(0, 0, 0, m_band);
        QPainterPath shape;
        const double radius = CallingStyle::sheetRadius;
        // The rounded shape extends one radius below the panel and is then clipped to it, which
        // cuts the lower curves off: round corners at the top, square ones at the bottom.
        shape.addRoundedRect(panel.adjusted(0, 0, 0, radius), radius, radius);
        painter.fillPath(shape.intersected([&] {
            QPainterPath clip;
            clip.addRect(panel);
            return clip;
        }()),
                         QColor::fromRgba(AppColors::white));
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            closeSheet();
    }

private:
    void closeSheet()
    {
        if (Navigator *navigator = Navigator::of(this))
            navigator->maybePop();
    }

    QWidget *m_panel;
    int m_band;
};

ModalSheetRoute *openCallingSheet(QWidget *context, QWidget *content, int band)
{
    if (context && context->window()->focusWidget())
        context->window()->focusWidget()->clearFocus();
    Navigator *navigator = Navigator::of(context);
    if (!navigator) {
        qWarning("MyCallingBottomSheet: no navigator holds the context; the sheet is not shown");
        // Nothing has adopted the content at this point, so it would leak if it were not deleted
        // here.
        delete content;
        return nullptr;
    }
    ModalSheetRoute::Options options;
    options.barrierColor = QColor::fromRgba(CallingStyle::padBarrier);
    options.fill = true;
    auto *route = new ModalSheetRoute(new CallingSheetArea(content, band), std::move(options));
    navigator->push(route);
    return route;
}

} // namespace

ModalSheetRoute *MyCallingBottomSheet::showContact(const Contact &entry, QWidget *context,
                                                   RelativeUnit sx, RelativeUnit sy,
                                                   PhonebookPorts ports)
{
    auto *info = new ContactInfo(std::move(sx), std::move(sy), entry, std::move(ports));
    return openCallingSheet(context, info, int(CallingStyle::sheetBand));
}

ModalSheetRoute *MyCallingBottomSheet::showPhoneKeyboard(
    QWidget *context, std::function<void()> onClose, std::function<void()> onOpen,
    std::function<void(const QString &)> onCall, RelativeUnit sx, RelativeUnit sy,
    std::optional<SipAccount> account, std::function<void(std::function<void(int)>)> followTabs)
{
    auto *pad = new PhoneKeyboard(std::move(sx), std::move(sy), std::move(onCall), nullptr,
                                  std::move(onOpen), std::move(onClose));
    // Must come before the sheet is opened, because openCallingSheet deletes the pad when there is
    // no navigator.
    pad->setAccount(account);
    ModalSheetRoute *route = openCallingSheet(context, pad, 0);
    if (route && followTabs) {
        // The registered handler can outlive the sheet, so it holds a guarded pointer and does
        // nothing once the route is gone.
        QPointer<ModalSheetRoute> open(route);
        followTabs([open](int index) {
            if (open && index != 2)
                Navigator::closeRoute(open.data());
        });
    }
    return route;
}

} // namespace zara::calling
