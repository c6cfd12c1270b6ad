/*
 * Builds the shared pieces of the ticket forms: option lists for choice fields, section headers
 * and bodies, customer pickers, the background update, and the widgets that hold them. The
 * builders in ticket_form return widgets without a parent, so the caller has to put them in a
 * layout or give them an owner. Callbacks that arrive after a dialog or a network answer reach the
 * screen through a QPointer and test it before touching what the screen owns. TicketChoiceSlot
 * keeps a copy of its field parameters and rebuilds the field from them when a different option
 * list arrives, while TicketCustomerBand turns a scroll fraction into the position and opacity of
 * its buttons.
 */
#include "tickets/screens/ticket_form_kit.h"

#include "platform/guarded_zone.h"
#include "shared_screens/hide_phone_number.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "tickets/localization/ticket_texts.h"
#include "tickets/screens/ticket_screen_deps.h"
#include "tickets/screens/tickets_style.h"
#include "tickets/ticket_calls.h"
#include "tickets/ticket_items_bloc.h"
#include "tickets/ticket_shell.h"
#include "ui/assets/kit_assets.h"
#include "ui/assets/picture_widget.h"
#include "ui/buttons/box_button.h"
#include "ui/forms/normal_text_field_cs_view.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"
#include "ui/pickers/qt_file_dialog_port.h"
#include "ui/scaffold/my_animated_switcher.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

namespace zara::tickets {

namespace ticket_form {

namespace {

// A thin line under a section title.
class Rule final : public QWidget
{
public:
    Rule()
    {
        // The height is not scaled, so the line stays one pixel thick at every form scale; the
        // expanding policy gives it the full width.
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(),
                         AppColors::withOpacity(tickets_style::black, tickets_style::ruleOpacity));
    }
};

// Serves the item types whose id goes straight into a QVariant. The two empty members are those
// that the IdName overload fills from nameVi and nameEn.
template <typename Item> std::vector<FieldOption> plainOptions(const QList<Item> &items)
{
    std::vector<FieldOption> made;
    made.reserve(size_t(items.size()));
    for (const Item &item : items)
        made.push_back(FieldOption{QVariant(item.id), item.name, {}, {}});
    return made;
}

} // namespace

std::vector<FieldOption> options(const QList<IdName> &items)
{
    std::vector<FieldOption> made;
    made.reserve(size_t(items.size()));
    for (const IdName &item : items) {
        // The id may be a number or text, so its kind decides the variant: 7 becomes an int, "abc"
        // a QString, and anything else, such as null or 1.5, an invalid QVariant. The option is
        // added even then, which keeps the result as long as items and in the same order.
        const QVariant id = item.id.is_number_integer() ? QVariant(item.id.get<int>())
                            : item.id.is_string()
                                ? QVariant(QString::fromStdString(item.id.get<std::string>()))
                                : QVariant();
        made.push_back(FieldOption{id, item.name, item.nameVi, item.nameEn});
    }
    return made;
}

std::vector<FieldOption> options(const QList<TypeModel> &items)
{
    return plainOptions(items);
}

std::vector<FieldOption> options(const QList<Priority> &items)
{
    return plainOptions(items);
}

std::vector<FieldOption> options(const QList<Status> &items)
{
    return plainOptions(items);
}

std::optional<int> idOf(const QVariant &value)
{
    bool ok = false;
    // toInt() answers 0 when it fails, so ok is what tells a real id 0 from an unreadable value.
    // The text "12" converts to 12, while "abc" gives none.
    const int id = value.toInt(&ok);
    return value.isValid() && ok ? std::optional<int>(id) : std::nullopt;
}

bool holds(const std::vector<FieldOption> &items, int id)
{
    return std::any_of(items.begin(), items.end(),
                       [id](const FieldOption &o) { return o.id == QVariant(id); });
}

QString formDate(const std::optional<QDateTime> &moment)
{
    // The moment is written in its own time zone without conversion, on a 24-hour clock, and
    // seconds are cut rather than rounded: 09:07:45 ends as 09:07.
    return moment ? moment->toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

QWidget *sectionHeader(const RelativeUnit &sy, const QString &title, QWidget *trailing)
{
    using namespace tickets_style;
    auto *header = new QWidget;
    header->setFixedHeight(int(sy(formHeaderHeight)));
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(int(sy(formSide)), 0, int(sy(formSide)), 0);
    auto *label = new PlainLabel(title);
    label->setObjectName(QStringLiteral("TicketSectionTitle"));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(AppFonts::inter(sy(formTitleSize), 600));
    // The title stays centred: a trailing button is balanced by a gap of its width.
    const int side = int(sy(headerIcon));
    // The gap equals the side of a button made by iconButton(), which scales headerIcon in the
    // same way. A trailing widget of another width would push the title off centre.
    row->addSpacing(side);
    row->addWidget(label, 1);
    if (trailing)
        row->addWidget(trailing);
    else
        row->addSpacing(side);
    column->addLayout(row, 1);
    // The rule is added to the outer column, outside the row's side margins, so it runs from edge
    // to edge. The row above stretches and keeps it at the bottom of the header.
    column->addWidget(new Rule);
    return header;
}

// Heights scale with sy and side margins with sx. switchBody() later casts this layout to
// QVBoxLayout and copies its spacing, so a body passed there must keep that layout type.
QWidget *sectionBody(const RelativeUnit &sy, const RelativeUnit &sx)
{
    using namespace tickets_style;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    const int side = int(sx(formSide));
    column->setContentsMargins(side, int(sy(formFieldGap)), side, int(sy(formFieldGap)));
    column->setSpacing(int(sy(formFieldGap)));
    return body;
}

QWidget *buttonBand(const RelativeUnit &sy, const RelativeUnit &sx, QWidget *button)
{
    using namespace tickets_style;
    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("TicketButtonBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    // The selector by object name limits the white background to the band; a bare rule would pass
    // it on to the button inside.
    band->setStyleSheet(QStringLiteral("#TicketButtonBand { background: white; }"));
    auto *column = new QVBoxLayout(band);
    const int side = int(sx(formSide));
    // The bottom margin is the scaled formBottom plus a third of buttonBottomPx, which is added
    // without scaling.
    column->setContentsMargins(side, int(sy(formBottomKeyboard)), side,
                               int(sy(formBottom)) + buttonBottomPx / 3);
    column->addWidget(button);
    return band;
}

// The returned column is still empty: the caller fills it after the switch has begun. The holder
// must already have a QVBoxLayout, because the layout is used without a null test and cast
// statically, and the switcher is looked for only as its first item.
QVBoxLayout *switchBody(QWidget *holder, QWidget *content, bool animate)
{
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // The fields now sit one level deeper than the section body, so its spacing is copied to keep
    // the same gaps between them.
    column->setSpacing(holder->layout()->spacing());
    auto *holderColumn = static_cast<QVBoxLayout *>(holder->layout());
    QLayoutItem *current = holderColumn->count() ? holderColumn->itemAt(0) : nullptr;
    auto *switcher = current ? qobject_cast<MyAnimatedSwitcher *>(current->widget()) : nullptr;
    // The first call finds no switcher, so it falls through and puts the content in place at once
    // even when animate is true.
    if (animate && switcher) {
        switcher->setChild(content);
        return column;
    }
    // Without animation the whole switcher is replaced. It is hidden first because deleteLater()
    // leaves it alive until the event loop runs again, and out of the layout it would still be
    // drawn over the new one.
    if (switcher) {
        holderColumn->removeWidget(switcher);
        switcher->hide();
        switcher->deleteLater();
    }
    auto *made = new MyAnimatedSwitcher(content);
    holderColumn->addWidget(made);
    // Shown now rather than on the next turn of the event loop, so that the section has its
    // height before anything scrolls to a field below it.
    if (holder->isVisible())
        made->show();
    return column;
}

FileDialogPort *dialogsOf(const TicketScreenDeps &deps)
{
    // Made on the first call and kept until the program ends, so the caller must not delete the
    // returned pointer.
    static QtFileDialogPort system;
    return deps.dialogs ? deps.dialogs : &system;
}

void closeRouteOf(QWidget *screen)
{
    Navigator *navigator = screen ? Navigator::of(screen) : nullptr;
    if (!navigator)
        return;
    for (Route *route : navigator->routes()) {
        QWidget *view = route->view();
        // isAncestorOf() is false for the widget itself, hence the separate test for a screen that
        // is the route's whole view. The loop ends right after closing, because closeRoute() may
        // change the list being walked.
        if (view && (view == screen || view->isAncestorOf(screen))) {
            Navigator::closeRoute(route);
            return;
        }
    }
}

NormalTextField *fieldTitled(const QWidget *screen, const QString &title, int nth)
{
    for (QWidget *child : screen->findChildren<QWidget *>()) {
        auto *field = dynamic_cast<NormalTextField *>(child);
        // The countdown stands last in the condition, so only visible fields with a matching title
        // use it up. With nth 1, the first match compares 1 with 0 and leaves 0, and the second
        // match is returned. Visibility is judged relative to screen, so a field counts even while
        // the screen itself is not shown.
        if (field && field->titleLabel() && field->titleLabel()->text().startsWith(title) &&
            field->isVisibleTo(screen) && nth-- == 0)
            return field;
    }
    return nullptr;
}

void askItems(const TicketScreenDeps &deps)
{
    if (!deps.items)
        return;
    // Read before the event is added, since handling the event may replace the error state.
    const bool failed = std::holds_alternative<TicketItemsError>(deps.items->state());
    deps.items->add(GetTicketItemsEvent{});
    if (failed)
        deps.items->add(GetTicketItemsEvent{});
}

void pickCustomer(QWidget *screen, std::function<void(const customers::Customer &)> onPicked)
{
    QPointer<QWidget> self(screen);
    auto sheet = MyDashboardBottomSheet::showCustomerList(
        screen, [self, onPicked = std::move(onPicked)](const QVariant &picked) {
            // A result that is not a Customer is dropped: onPicked is not called and no route is
            // closed.
            if (!self || !picked.canConvert<customers::Customer>())
                return;
            onPicked(picked.value<customers::Customer>());
            // The picker hands the customer over; its sheet is on top of the screen.
            if (Navigator *navigator = Navigator::of(self)) {
                // Looked up after onPicked has run, as the callback may have changed the routes
                // itself. A top route whose view contains the screen is left open.
                if (!navigator->routes().empty() && navigator->routes().back()->view() &&
                    !navigator->routes().back()->view()->isAncestorOf(self))
                    Navigator::closeRoute(navigator->routes().back());
            }
        });
    Q_UNUSED(sheet);
}

// Works like pickCustomer(), except that it closes no route after the callback.
void createCustomer(QWidget *screen, std::function<void(const customers::Customer &)> onCreated)
{
    QPointer<QWidget> self(screen);
    auto sheet = MyDashboardBottomSheet::showCustomerCreating(
        screen, [self, onCreated = std::move(onCreated)](const QVariant &created) {
            if (self && created.canConvert<customers::Customer>())
                onCreated(created.value<customers::Customer>());
        });
    Q_UNUSED(sheet);
}

TicketTapBox *customerHeaderButton(const RelativeUnit &sy, bool create,
                                   std::function<void()> onCreate, std::function<void()> onSearch)
{
    // Only the callback that matches create is moved into the button; the other one is never
    // called.
    TicketTapBox *button =
        iconButton(sy,
                   create ? QStringLiteral("assets/icons/icon_add.png")
                          : QStringLiteral("assets/icons/icon_search_contact.png"),
                   tickets_style::brand, create ? std::move(onCreate) : std::move(onSearch));
    button->setObjectName(QStringLiteral("TicketCustomerHeaderButton"));
    return button;
}

QLabel *customerHint(const TicketScreenDeps &deps, const RelativeUnit &sy, bool marked)
{
    auto *hint = new PlainLabel(deps.text(TicketText::noCustomerChosen));
    hint->setObjectName(QStringLiteral("TicketCustomerHint"));
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignCenter);
    // Marking changes the weight as well as the colour: 500 in invalidRed against 400 in hintText.
    hint->setFont(AppFonts::inter(sy(tickets_style::formTextSize), marked ? 500 : 400));
    hint->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(AppColors::css(marked ? tickets_style::invalidRed : tickets_style::hintText)));
    return hint;
}

void addCustomerLines(QVBoxLayout *column, const TicketScreenDeps &deps, const RelativeUnit &sy,
                      const customers::Customer &customer, const HidePhoneNumberOptions &hidePhone)
{
    const double size = sy(tickets_style::formTextSize);
    auto *name = new PlainLabel(deps.text(TicketText::name) + QStringLiteral(": ") + customer.name);
    name->setObjectName(QStringLiteral("TicketCustomerName"));
    name->setFont(AppFonts::inter(size, 500));
    column->addWidget(name);
    // Without a phone the customer gets the name line only. The test also protects first() below,
    // which must not be called on an empty list.
    if (customer.phone.isEmpty())
        return;
    auto *row = new QHBoxLayout;
    auto *label = new PlainLabel(deps.text(TicketText::phoneNumber) + QStringLiteral(": "));
    label->setFont(AppFonts::inter(size, 500));
    row->addWidget(label);
    Hidephonenumber::Look look;
    look.fontSize = size;
    row->addWidget(new Hidephonenumber(customer.phone.first(), hidePhone, look), 1);
    column->addLayout(row);
}

void toastMissing(const TicketScreenDeps &deps)
{
    MyToast::show(deps.text(TicketText::requiredFieldsMissing), MyToastType::fail);
}

void sendUpdate(QWidget *screen, const TicketScreenDeps &deps, TicketUpdatingEntity entity,
                QPointer<BoxButton> button, bool *sending,
                std::function<void(const Ticket &)> onSaved, const char *failureLog,
                const QString &what)
{
    // Returns before *sending or the button is touched, so the form is not left waiting for an
    // answer that cannot come. Whether *sending is already set is not tested here; keeping a
    // second tap out is up to the caller.
    if (!deps.calls)
        return;
    *sending = true;
    if (button)
        button->setLoading(true);
    // The coroutine outlives this call, and deps is only a reference, so it works on copies. The
    // sending pointer has to stay valid as long as screen lives, since self is the only test made
    // before it is written.
    QPointer<QWidget> self(screen);
    auto calls = deps.calls;
    const TicketScreenDeps texts = deps;
    spawn(
        [self, calls, texts, entity, button, sending, onSaved, failureLog]() -> QCoro::Task<> {
            // The answer leaves the try block through this optional, so onSaved runs outside it
            // and an exception thrown there is not logged as a failed update.
            std::optional<Ticket> saved;
            try {
                auto request = calls->update(entity);
                Ticket answer = co_await request;
                saved = answer;
            } catch (const std::exception &error) {
                qWarning().noquote() << failureLog << error.what();
            }
            if (!saved) {
                // The toast is shown even if the screen is gone; only the flag and the button
                // depend on self.
                MyToast::show(texts.text(TicketText::unachievable), MyToastType::fail);
                if (self) {
                    *sending = false;
                    if (button)
                        button->setLoading(false);
                }
                co_return;
            }
            // The flag is cleared before onSaved, which may close the screen and with it the place
            // *sending points to. The button is left loading, so an onSaved that keeps the form
            // open has to stop it.
            if (self) {
                *sending = false;
                onSaved(*saved);
            }
            MyToast::show(texts.text(TicketText::ticketUpdated));
        },
        what);
}

} // namespace ticket_form

TicketFormBackdrop::TicketFormBackdrop(QWidget *frame, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
}

void TicketFormBackdrop::paintEvent(QPaintEvent *)
{
    using namespace tickets_style;
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::of(formGrey));
    const QPixmap picture(KitAssets::resolve(QString::fromLatin1(KitAssets::backgroundChat)));
    // Without the picture the page stays plain grey, with no brand strip either.
    if (picture.isNull())
        return;
    // Across the top, faint over the brand colour so that the white title stays legible: the
    // full width, cut below.
    const double height = std::min<double>(this->height(), backdropPicture);
    painter.fillRect(QRectF(0, 0, width(), height), AppColors::of(brand));
    // The picture is enlarged until it covers the strip. For a strip of 800 by 200, a picture of
    // 400 by 800 becomes 800 by 1600 and shows its top 200; one of 1000 by 100 becomes 2000 by 200
    // and is cut on the right, as drawing starts at the left edge.
    const QSizeF scaled =
        QSizeF(picture.size()).scaled(QSizeF(width(), height), Qt::KeepAspectRatioByExpanding);
    painter.setClipRect(QRectF(0, 0, width(), height));
    // Set after the brand fill, so that only the picture is translucent.
    painter.setOpacity(pictureOpacity);
    painter.drawPixmap(QRectF(0, 0, scaled.width(), scaled.height()), picture,
                       QRectF(picture.rect()));
}

TicketTapBox::TicketTapBox(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
}

void TicketTapBox::tap()
{
    // An empty callback is allowed and makes the box do nothing.
    if (m_onTap)
        m_onTap();
}

void TicketTapBox::mouseReleaseEvent(QMouseEvent *event)
{
    // A release can arrive after the pointer was dragged off the box; the position test lets the
    // user cancel a tap that way.
    if (rect().contains(event->position().toPoint()))
        tap();
}

TicketTapBox *iconButton(const RelativeUnit &sy, const QString &icon, QRgb tint,
                         std::function<void()> onTap)
{
    const int side = int(sy(tickets_style::headerIcon));
    auto *button = new TicketTapBox(std::move(onTap));
    button->setFixedSize(side, side);
    auto *layout = new QVBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PictureWidget(icon, QSizeF(side, side), QColor::fromRgba(tint)));
    return button;
}

TicketCustomerBand::TicketCustomerBand(const RelativeUnit &sy, const TicketScreenDeps &deps,
                                       bool withButtons, std::function<void()> onCreate,
                                       std::function<void()> onSearch, QWidget *parent)
    : QWidget(parent)
    , m_sy(sy)
{
    using namespace tickets_style;
    setObjectName(QStringLiteral("TicketCustomerBand"));
    setFixedHeight(int(sy(bandHeight)));
    // The band keeps its height and colour without buttons, but createButton() and searchButton()
    // then return null.
    if (!withButtons)
        return;
    m_buttons = new QWidget(this);
    auto *row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(int(sy(formSide)), 0, int(sy(formSide)), 0);
    // Captures by reference, which holds because it is called only inside this constructor, while
    // sy and row are alive.
    const auto make = [&](const char *icon, const QString &label, std::function<void()> onTap) {
        auto *button = new TicketTapBox(std::move(onTap));
        auto *column = new QVBoxLayout(button);
        column->setAlignment(Qt::AlignCenter);
        const double side = sy(bandIcon);
        auto *picture = new PictureWidget(QStringLiteral("assets/icons/solar_broken_line_icons/") +
                                              QString::fromLatin1(icon),
                                          QSizeF(side, side), QColor(Qt::white));
        column->addWidget(picture, 0, Qt::AlignHCenter);
        auto *text = new PlainLabel(label);
        text->setStyleSheet(QStringLiteral("color: white;"));
        text->setFont(AppFonts::inter(sy(formTextSize), 500));
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        row->addWidget(button, 1);
        return button;
    };
    m_create =
        make("add_customer.png", deps.text(TicketText::customerCreating), std::move(onCreate));
    m_search =
        make("search_customer.png", deps.text(TicketText::customerSearching), std::move(onSearch));
    // The buttons are deliberately in no layout of the band: setScrolled() moves them by hand, and
    // a layout would put them back.
    m_buttons->setGeometry(rect());
    m_buttons->setGraphicsEffect(new QGraphicsOpacityEffect(m_buttons));
}

void TicketCustomerBand::setScrolled(double fraction)
{
    // Values outside the range, such as -0.1 from an overscroll, are clamped. At 0.25 the buttons
    // sit a quarter of the scaled bandSlide lower with opacity 0.75; at 1 they are fully shifted
    // and invisible.
    m_scrolled = std::clamp(fraction, 0.0, 1.0);
    if (m_buttons) {
        m_buttons->setGeometry(0, int(m_sy(tickets_style::bandSlide) * m_scrolled), width(),
                               height());
        if (auto *fade = qobject_cast<QGraphicsOpacityEffect *>(m_buttons->graphicsEffect()))
            fade->setOpacity(1.0 - m_scrolled);
    }
    update();
}

void TicketCustomerBand::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::of(tickets_style::brand));
    // No layout follows a change of width, so the buttons are fitted at the next paint. Their y is
    // kept, which preserves the current slide.
    if (m_buttons && m_buttons->geometry().width() != width())
        m_buttons->setGeometry(0, m_buttons->y(), width(), height());
}

// m_invalid is read from m_params after params has been moved there, so m_params must stay
// declared before m_invalid.
TicketChoiceSlot::TicketChoiceSlot(RelativeUnit sy, RelativeUnit sx, NormalTextField::Params params,
                                   bool csView, bool hideWhenEmpty, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_params(std::move(params))
    , m_csView(csView)
    , m_hideWhenEmpty(hideWhenEmpty)
    , m_invalid(m_params.isInvalid)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Builds a field with no options at once, so field() is not null even before the first list
    // arrives.
    make(QVariant(), std::nullopt);
}

void TicketChoiceSlot::setOptions(std::vector<FieldOption> options, std::optional<int> chosen)
{
    // An equal list leaves the field as it is, and chosen is then ignored: this call cannot be
    // used to change the choice alone.
    if (options == m_options && m_field)
        return;
    m_options = std::move(options);
    make(chosen ? QVariant(*chosen) : QVariant(), std::nullopt);
}

void TicketChoiceSlot::setChoices(std::vector<FieldOption> options, const QVariant &chosen)
{
    if (options == m_options && m_field)
        return;
    m_options = std::move(options);
    make(chosen, std::nullopt);
}

void TicketChoiceSlot::setOptions(std::vector<FieldOption> options,
                                  const std::optional<QList<int>> &chosen)
{
    if (options == m_options && m_field)
        return;
    m_options = std::move(options);
    make(QVariant(), chosen);
}

void TicketChoiceSlot::setInvalid(std::optional<bool> invalid)
{
    // Stored as well as passed on, so that a field made later starts with the same mark.
    m_invalid = invalid;
    if (m_field)
        m_field->setInvalid(invalid);
}

void TicketChoiceSlot::make(const QVariant &chosen, const std::optional<QList<int>> &chosenMany)
{
    // Deleting later keeps the old field alive if this call came from one of its own callbacks;
    // hiding it takes it off the screen until then. Pointers obtained from field() earlier must
    // not be kept past this point.
    if (m_field) {
        layout()->removeWidget(m_field);
        m_field->hide();
        m_field->deleteLater();
    }
    // A copy, because it is moved into the new field while m_params must stay whole for the next
    // rebuild.
    NormalTextField::Params params = m_params;
    params.items = m_options;
    params.isInvalid = m_invalid;
    params.isExpanded = true; // a drop-down takes the whole box
    // A choice missing from the new list is not passed on; the field then starts with the
    // initialValue that m_params came with. Multiple choices below are handed over without such a
    // test.
    if (chosen.isValid() && std::any_of(m_options.begin(), m_options.end(),
                                        [&chosen](const FieldOption &o) { return o.id == chosen; }))
        params.initialValue = chosen;
    if (chosenMany)
        params.initialValues = chosenMany;
    if (m_csView) {
        // The type is converted by its number, so both enums must keep matching values.
        m_field = new NormalTextFieldCsView(m_sy, m_sx, NormalTextFieldType1(int(params.type)),
                                            std::move(params));
    } else {
        m_field = new NormalTextField(m_sy, m_sx, std::move(params));
    }
    layout()->addWidget(m_field);
    // Decided again on each rebuild: with m_hideWhenEmpty, a list going from three options to none
    // hides the slot, and the next filled list shows it again.
    setVisible(!m_hideWhenEmpty || !m_options.empty());
}

} // namespace zara::tickets
