#pragma once

#include "auth/models/hide_phone_number_options.h"
#include "data/models/customer.h"
#include "data/models/id_name.h"
#include "data/models/priority.h"
#include "data/models/status.h"
#include "data/models/ticket.h"
#include "data/models/type_model.h"
#include "tickets/ticket_updating_entity.h"
#include "ui/forms/field_option.h"
#include "ui/forms/normal_text_field.h"
#include "ui/sizing/relative_unit.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace zara {
class BoxButton;
class FileDialogPort;
class PinnedSections;
} // namespace zara

namespace zara::tickets {

struct TicketScreenDeps;
class TicketTapBox;

// What the ticket forms and the filter share.
namespace ticket_form {

std::vector<FieldOption> options(const QList<IdName> &items);
std::vector<FieldOption> options(const QList<TypeModel> &items);
std::vector<FieldOption> options(const QList<Priority> &items);
std::vector<FieldOption> options(const QList<Status> &items);

// The id a choice field reported; none for an empty or unreadable choice.
std::optional<int> idOf(const QVariant &value);
// Whether items hold an option with id.
bool holds(const std::vector<FieldOption> &items, int id);

// A moment as the forms send it ("yyyy-MM-dd HH:mm"), "" for none.
QString formDate(const std::optional<QDateTime> &moment);

// A pinned section header: the title centred over a thin rule.
QWidget *sectionHeader(const RelativeUnit &sy, const QString &title, QWidget *trailing = nullptr);
// A section body: a column with the form's side margins and field gaps.
QWidget *sectionBody(const RelativeUnit &sy, const RelativeUnit &sx);
// The white band at the end of a form holding its main button.
QWidget *buttonBand(const RelativeUnit &sy, const RelativeUnit &sx, QWidget *button);

// Puts content in the switcher that holder (a section body) shows: through its 200 ms switch when
// animate, else at once. Answers the column to fill content with.
QVBoxLayout *switchBody(QWidget *holder, QWidget *content, bool animate);

// The attachment dialogs of deps, or the system's own.
FileDialogPort *dialogsOf(const TicketScreenDeps &deps);

// Closes the route that shows screen (a page or a sheet); nothing when screen is on none.
void closeRouteOf(QWidget *screen);

// The nth visible choice or text field of screen whose title starts with title.
NormalTextField *fieldTitled(const QWidget *screen, const QString &title, int nth = 0);

// Asks for the option lists; once more when the last ask failed.
void askItems(const TicketScreenDeps &deps);

// Opens the customer list over screen; a picked customer goes to onPicked while screen lives, and
// the list's sheet closes when it is still on top of the screen.
void pickCustomer(QWidget *screen, std::function<void(const customers::Customer &)> onPicked);
// Opens the new-customer form over screen; the created customer goes to onCreated while screen
// lives.
void createCustomer(QWidget *screen, std::function<void(const customers::Customer &)> onCreated);
// The one customer button of the section header, for users who may either create or list
// customers but not both: "+" opens onCreate, the search icon onSearch.
TicketTapBox *customerHeaderButton(const RelativeUnit &sy, bool create,
                                   std::function<void()> onCreate, std::function<void()> onSearch);

// The hint of a customer section without a customer; red while the form marks what is missing.
QLabel *customerHint(const TicketScreenDeps &deps, const RelativeUnit &sy, bool marked);
// The chosen customer's name and first phone number (shown as the staff's hidePhone rule says),
// one line each, added to column.
void addCustomerLines(QVBoxLayout *column, const TicketScreenDeps &deps, const RelativeUnit &sy,
                      const customers::Customer &customer, const HidePhoneNumberOptions &hidePhone);
// "Please completely fill in the required fields!" as a failure toast.
void toastMissing(const TicketScreenDeps &deps);

// Sends entity as a ticket update in the background, with *sending set and button loading
// meanwhile. While screen lives, an answer clears *sending; a failure stops button loading again
// and the saved ticket goes to onSaved. The failure is logged with failureLog and both outcomes
// are toasted. what names the work for the guard. Nothing is sent without the calls.
void sendUpdate(QWidget *screen, const TicketScreenDeps &deps, TicketUpdatingEntity entity,
                QPointer<BoxButton> button, bool *sending,
                std::function<void(const Ticket &)> onSaved, const char *failureLog,
                const QString &what);

} // namespace ticket_form

// The backdrop of the ticket form pages: the grey page with the chat background picture across
// its top, under the page frame that fills it.
class TicketFormBackdrop final : public QWidget
{
public:
    explicit TicketFormBackdrop(QWidget *frame, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A box that does something when tapped (a released press inside it).
class TicketTapBox : public QWidget
{
public:
    explicit TicketTapBox(std::function<void()> onTap, QWidget *parent = nullptr);
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};

// An icon that does something when tapped.
TicketTapBox *iconButton(const RelativeUnit &sy, const QString &icon, QRgb tint,
                         std::function<void()> onTap);

// The brand band over the customer section with "Tạo khách hàng" and "Tìm khách hàng". As the
// form scrolls the band away, both buttons slide down by up to 80 units and fade into the band.
class TicketCustomerBand final : public QWidget
{
public:
    TicketCustomerBand(const RelativeUnit &sy, const TicketScreenDeps &deps, bool withButtons,
                       std::function<void()> onCreate, std::function<void()> onSearch,
                       QWidget *parent = nullptr);

    // How far (0 to 1) the band has left the view.
    void setScrolled(double fraction);
    TicketTapBox *createButton() const { return m_create; }
    TicketTapBox *searchButton() const { return m_search; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    RelativeUnit m_sy;
    QWidget *m_buttons = nullptr;
    TicketTapBox *m_create = nullptr;
    TicketTapBox *m_search = nullptr;
    double m_scrolled = 0;
};

// The place of one choice field whose options follow the ticket option lists: a new option list
// makes the field again (the kit's field takes its options once) showing the choice held then,
// when the new list holds it. With hideWhenEmpty the place is hidden while there are no options.
// A field made again reports the held choice once more; the owners ignore a report of the value
// they already hold.
class TicketChoiceSlot final : public QWidget
{
public:
    TicketChoiceSlot(RelativeUnit sy, RelativeUnit sx, NormalTextField::Params params, bool csView,
                     bool hideWhenEmpty, QWidget *parent = nullptr);

    // A single choice.
    void setOptions(std::vector<FieldOption> options, std::optional<int> chosen);
    // A single choice by any id (the period's text ids); an invalid chosen is none.
    void setChoices(std::vector<FieldOption> options, const QVariant &chosen);
    // A multiple choice.
    void setOptions(std::vector<FieldOption> options, const std::optional<QList<int>> &chosen);
    void setInvalid(std::optional<bool> invalid);

    NormalTextField *field() const { return m_field; }
    const std::vector<FieldOption> &options() const { return m_options; }

private:
    void make(const QVariant &chosen, const std::optional<QList<int>> &chosenMany);

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    NormalTextField::Params m_params;
    bool m_csView;
    bool m_hideWhenEmpty;
    std::optional<bool> m_invalid;
    std::vector<FieldOption> m_options;
    NormalTextField *m_field = nullptr;
};

} // namespace zara::tickets
