/*
 * Builds the page that hands a campaign's ticked phone stocks to one employee. The store bloc's
 * state drives render(), which makes one EmployeeDropdown per store; a header tap goes back
 * through the screen's toggleDropdown(), so at most one store is open. That matters because the
 * entries all read the same employee bloc, which holds one loaded list at a time. From an employee
 * tap the path runs through the note dialog, save(), callApi() and popupMessage(), whose bottom
 * button pops the page with the campaign id. Coroutines and dialog handlers can outlive the
 * widgets they came from, so they hold QPointers and test them before use.
 */
#include "campaigns/screens/call_list/transfer_list_store.h"

#include "campaigns/actions/campaign_action_calls.h"
#include "campaigns/actions/user_store_bloc.h"
#include "campaigns/approvals/campaign_store_bloc.h"
#include "campaigns/call_list/customer_list_bloc.h"
#include "campaigns/localization/call_list_texts.h"
#include "campaigns/screens/call_list/call_list_pages.h"
#include "campaigns/screens/call_list/call_list_style.h"
#include "campaigns/screens/campaign_widgets.h"
#include "campaigns/screens/campaigns_style.h"
#include "platform/connectivity/connectivity_checker.h"
#include "platform/guarded_zone.h"
#include "shared_screens/appbar_custom1.h"
#include "ui/assets/kit_assets.h"
#include "ui/assets/picture_widget.h"
#include "ui/dialogs/circular_spinner.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/dialogs/show_app_dialog.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/toast/my_toast.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zara::campaigns {

namespace {

using L = CallListStyle;
using CallListLook = CampaignsStyle;

// One employee of an unfolded store: the code at the left, the name at the right.
class TransferEmployeeLine final : public QWidget
{
public:
    // A missing code or name becomes an empty label, so the row keeps its fixed height and its two
    // columns. The style rule names the object, which keeps the background colour from cascading
    // into the two labels.
    TransferEmployeeLine(const UserStoreList &employee, bool chosen, std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("transferEmployee"));
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_StyledBackground, true);
        setFixedHeight(L::employeeLine);
        setStyleSheet(QStringLiteral("#transferEmployee { background: %1; }")
                          .arg(chosen ? campaignCss(L::chosenLine) : QStringLiteral("white")));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(CallListLook::cardPadding, 0, CallListLook::cardPadding, 0);
        auto *code = campaignLabel(employee.user_code.value_or(QString()), CallListLook::textFont,
                                   CallListLook::black);
        code->setObjectName(QStringLiteral("transferEmployeeCode"));
        auto *name = campaignLabel(employee.user_name.value_or(QString()), CallListLook::textFont,
                                   CallListLook::black);
        name->setObjectName(QStringLiteral("transferEmployeeName"));
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(code);
        row->addWidget(name, 1);
    }

protected:
    // QWidget ignores a press by default and passes it to the parent. Accepting it here makes this
    // line the receiver of the matching release, on which the tap is decided.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    // A tap counts only if the button is released inside the line, so dragging off it cancels. The
    // callback rebuilds the employee list and so discards this very line; that works because the
    // list is cleared with deleteLater(), which leaves the object alive until the handler has
    // returned.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// The button is created without a parent; the layout it is added to gives it one and with it an
// owner.
QPushButton *transferCloseButton(const char *icon)
{
    auto *close = new QPushButton;
    close->setObjectName(QStringLiteral("transferResultClose"));
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setFixedSize(CallListLook::dialogClose, CallListLook::dialogClose);
    close->setIconSize(QSize(CallListLook::dialogClose, CallListLook::dialogClose));
    close->setIcon(QIcon(KitAssets::pixmap(
        QLatin1String(icon), QSizeF(CallListLook::dialogClose, CallListLook::dialogClose))));
    close->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    return close;
}

} // namespace

// The arrow, the employee container and its layout have to exist before the listener is registered
// and before setUnfolded() runs, because both lead to renderEmployees(), which uses them
// unchecked. The screen pointer is dereferenced without a test as well, so it must be valid here
// and for as long as the entry is used.
EmployeeDropdown::EmployeeDropdown(TransferListStore *screen, StoreData store, int position,
                                   QWidget *parent)
    : QWidget(parent)
    , m_screen(screen)
    , m_store(std::move(store))
    , m_position(position)
{
    setObjectName(QStringLiteral("EmployeeDropdown"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new QPushButton;
    m_header->setObjectName(QStringLiteral("transferStoreHeader"));
    m_header->setFlat(true);
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; }"));
    auto *headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(CallListLook::cardPadding, 8, CallListLook::cardPadding, 8);
    m_arrow = new PlainLabel;
    m_arrow->setFixedSize(L::storeArrow, L::storeArrow);
    // The arrow and the name lie on top of the button. Being transparent to the mouse, they let a
    // click on them reach the button instead of swallowing it.
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    headerRow->addWidget(m_arrow);
    auto *name =
        campaignLabel(m_store.storeName, CallListLook::textFont, CallListLook::black, true);
    name->setObjectName(QStringLiteral("transferStoreName"));
    name->setWordWrap(true);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    headerRow->addWidget(name, 1);
    // A push button takes its size hint from its own text and icon, not from a layout placed
    // inside it, so the row's height has to be given explicitly.
    m_header->setMinimumHeight(CallListLook::buttonHeight);
    connect(m_header, &QPushButton::clicked, this, [this] { tapHeader(); });
    column->addWidget(m_header);
    m_employees = new QWidget;
    m_employees->setObjectName(QStringLiteral("transferEmployees"));
    m_employeeLayout = new QVBoxLayout(m_employees);
    m_employeeLayout->setContentsMargins(0, 0, 0, 0);
    m_employeeLayout->setSpacing(0);
    column->addWidget(m_employees);
    auto *divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(campaignCss(L::border)));
    column->addWidget(divider);
    // The employee bloc is shared by the store entries, so a new state reaches the folded ones
    // too; renderEmployees() returns early for those.
    if (m_screen->deps().employees)
        m_screen->deps().employees->listen(this,
                                           [this](const UserStoreState &) { renderEmployees(); });
    // Besides folding the entry, this first call gives the arrow its initial picture.
    setUnfolded(false);
}

// The flag is set before renderEmployees(), which reads it to decide between clearing and filling
// the list. m_selected is left alone, so the same position is highlighted when the store is
// unfolded again.
void EmployeeDropdown::setUnfolded(bool unfolded)
{
    m_unfolded = unfolded;
    m_arrow->setPixmap(KitAssets::pixmap(QLatin1String(unfolded ? L::unfolded : L::folded),
                                         QSizeF(L::storeArrow, L::storeArrow),
                                         QColor::fromRgba(CallListLook::black)));
    m_employees->setVisible(unfolded);
    renderEmployees();
}

// The connectivity check suspends, and the entry may be destroyed meanwhile, for instance when
// render() rebuilds the stores. What is needed for the check and the toast is therefore copied
// beforehand, and the entry is reached only through the guarded pointer afterwards.
void EmployeeDropdown::tapHeader()
{
    const auto connectivity = m_screen->deps().connectivity;
    const bool vi = m_screen->deps().vietnamese;
    QPointer<EmployeeDropdown> self(this);
    spawn(
        [self, connectivity, vi]() -> QCoro::Task<> {
            auto checking = isOnline(connectivity);
            const bool online = co_await checking;
            if (!self)
                co_return;
            // Offline, the tap ends with the toast: no store folds or unfolds and no employees are
            // requested.
            if (!online) {
                MyToast::show(CallListTexts::text(CallListText::noInternet, vi), MyToastType::fail,
                              MyToastDurationType::short_);
                co_return;
            }
            // The toggle comes first, so an unfolding store shows the bloc's present state at
            // once; the fetch for this store then updates it through the listener. A tap that
            // folds the store sends the fetch as well.
            self->m_screen->toggleDropdown(self->m_position);
            if (const auto employees = self->m_screen->deps().employees)
                employees->add(FetchUserStore{self->m_store.idStore});
        },
        QStringLiteral("transfer store"));
}

// Rebuilds the rows from scratch on each call: nothing when folded, a spinner until the bloc is in
// its loaded state, a no-data label for an empty list, otherwise one line per employee.
void EmployeeDropdown::renderEmployees()
{
    // takeAt() gives up the layout item but not its widget, so each is disposed of separately. The
    // widget is hidden at once, since deleteLater() would otherwise leave it visible among the new
    // rows until the event loop runs.
    while (QLayoutItem *item = m_employeeLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    if (!m_unfolded)
        return;
    const auto employees = m_screen->deps().employees;
    const UserStoreState state = employees ? employees->state() : UserStoreState{};
    // Any state other than UserStoreLoaded ends here with the spinner, so the code below can rely
    // on a loaded state.
    if (!std::holds_alternative<UserStoreLoaded>(state)) {
        auto *spinner = new CircularSpinner(4.0, QColor::fromRgba(AppColors::brand));
        spinner->setObjectName(QStringLiteral("transferEmployeesLoading"));
        m_employeeLayout->addWidget(spinner, 0, Qt::AlignHCenter);
        return;
    }
    // A loaded state without data is treated like an empty list, and both show the no-data label.
    const QList<UserStoreList> list = userStoreOf(state).data.value_or(QList<UserStoreList>());
    if (list.isEmpty()) {
        auto *none =
            campaignLabel(CallListTexts::text(CallListText::noData, m_screen->deps().vietnamese),
                          CallListLook::textFont, CallListLook::grey);
        none->setObjectName(QStringLiteral("transferEmployeesNoData"));
        none->setAlignment(Qt::AlignCenter);
        m_employeeLayout->addWidget(none);
        return;
    }
    // Each line passes on its position, not the employee. The same position serves as the
    // highlight in m_selected and as the index that save() looks up in the bloc's list.
    for (int i = 0; i < list.size(); ++i) {
        m_employeeLayout->addWidget(
            new TransferEmployeeLine(list[i], m_selected == i, [this, i] { tapEmployee(i); }));
    }
}

// Marks the row, then opens the note dialog for it. With m_selected at 2, a tap on 3 moves the
// mark to 3, while a tap on 2 removes it. The dialog opens in either case and its save button uses
// the tapped index, so the mark is display only.
void EmployeeDropdown::tapEmployee(int index)
{
    const bool vi = m_screen->deps().vietnamese;
    m_selected = m_selected == index ? std::nullopt : std::optional<int>(index);
    renderEmployees();

    // The note dialog; a tap beside it closes it and keeps the note.
    auto *dialog = new DialogFrame(
        QMargins(CallListLook::side, CallListLook::side, CallListLook::side, CallListLook::side));
    dialog->setObjectName(QStringLiteral("TransferNoteDialog"));
    dialog->setFixedWidth(CallListLook::dialogWidth);
    dialog->body()->setSpacing(12);
    auto *title = new PlainLabel;
    title->setObjectName(QStringLiteral("transferNoteTitle"));
    OutsideText::markSanitisedHtml(title);
    // The title is markup because the asterisk has its own colour, so the translated word is
    // escaped before it is inserted.
    title->setText(
        QStringLiteral("<b>%1</b><b style=\"color:%2\"> *</b>")
            .arg(CallListTexts::text(CallListText::note, vi).toHtmlEscaped(), campaignCss(L::red)));
    title->setStyleSheet(
        QStringLiteral("font-size: %1px; color: black;").arg(CallListLook::titleFont));
    dialog->body()->addWidget(title);
    auto *field = new QPlainTextEdit;
    field->setObjectName(QStringLiteral("transferNoteField"));
    field->setPlaceholderText(CallListTexts::text(CallListText::noteHint, vi));
    // Starts from the kept note, so a dialog closed without saving reopens with the text typed
    // before.
    field->setPlainText(m_note);
    // The field's height limits are counted in text lines plus 12 fixed pixels: with a line
    // spacing of 16, each allowed line adds 16 to those 12.
    const int line = field->fontMetrics().lineSpacing();
    field->setMinimumHeight(line * L::noteMinLines + 12);
    field->setMaximumHeight(line * L::noteMaxLines + 12);
    field->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: "
                                        "6px; font-size: %2px; background: white; color: black; }")
                             .arg(campaignCss(CallListLook::grey))
                             .arg(CallListLook::textFont));
    QPointer<EmployeeDropdown> self(this);
    // Each edit is written straight to m_note, which is where callApi() reads it. The connection
    // ends with the field, while the guarded pointer covers a dialog that outlives its entry.
    connect(field, &QPlainTextEdit::textChanged, field, [self, field] {
        if (self)
            self->m_note = field->toPlainText();
    });
    dialog->body()->addWidget(field);
    auto *saveButton = new QPushButton(CallListTexts::text(CallListText::save, vi));
    saveButton->setObjectName(QStringLiteral("transferNoteSave"));
    saveButton->setCursor(Qt::PointingHandCursor);
    saveButton->setMinimumHeight(CallListLook::buttonHeight);
    saveButton->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                       "border-radius: %2px; font-size: %3px; font-weight: bold; }")
            .arg(campaignCss(CallListLook::green))
            .arg(CallListLook::buttonRadius)
            .arg(CallListLook::textFont));
    // With the entry as context, the connection goes when the entry does, so the captured this
    // cannot dangle. The click does not close the dialog; callApi() closes it once the answer is
    // in.
    connect(saveButton, &QPushButton::clicked, this, [this, index] { save(index); });
    dialog->body()->addWidget(saveButton);
    // The dialog's result is ignored, as the note has already reached m_note by the time it
    // closes.
    auto showing = showAppDialog(this, dialog, true);
    QCoro::connect(std::move(showing), this, [](const QVariant &) {});
}

// Works out the employee's id and the note dialog's route, then starts callApi(). While a transfer
// is under way, m_busy turns further calls into no-ops.
void EmployeeDropdown::save(int index)
{
    if (m_busy)
        return;
    const auto employees = m_screen->deps().employees;
    const QList<UserStoreList> list =
        employees ? userStoreOf(employees->state()).data.value_or(QList<UserStoreList>())
                  : QList<UserStoreList>();
    // The employee is looked up in the list as it is at saving time. An index outside it, such as
    // 2 in a list of two, gives 0, and so does an employee without an id.
    const qint64 userId = index >= 0 && index < list.size() ? list[index].user_id.value_or(0) : 0;
    Navigator *root = Navigator::rootOf(this);
    // Whatever route is on top now is taken for the note dialog, so save() has to run while that
    // dialog is the topmost one. It must be recorded here, before callApi() puts the processing
    // dialog above it.
    QPointer<Route> noteDialog = root ? QPointer<Route>(root->topRoute()) : QPointer<Route>();
    QPointer<EmployeeDropdown> self(this);
    spawn(
        [self, userId, noteDialog]() -> QCoro::Task<> {
            if (self)
                co_await self->callApi(userId, noteDialog);
        },
        QStringLiteral("campaign transfer"));
}

// Sends the transfer behind a processing dialog, then closes both dialogs and shows the result.
// Everything the request and the steps after it need is copied first, because the entry and its
// screen may be gone when the answer arrives.
QCoro::Task<> EmployeeDropdown::callApi(qint64 userId, QPointer<Route> noteDialog)
{
    QPointer<EmployeeDropdown> self(this);
    const CampaignScreensDeps deps = m_screen->deps();
    const qint64 campaign = m_screen->campaignId();
    const QList<qint64> stocks = m_screen->phoneStocks();
    const QString note = m_note;
    m_busy = true;
    QPointer<Route> processing = openProcessingDialog(
        this, CallListTexts::text(CallListText::transferProcessing, deps.vietnamese));
    std::optional<TranfersAgent> answer;
    // An exception leaves no answer, just as a missing actions object does, and both are then
    // handled as a failed transfer. Without the catch, the processing dialog would not be closed
    // and m_busy would stay set.
    try {
        if (deps.actions) {
            auto sending = deps.actions->submitTranfersAgent(campaign, stocks, note, userId);
            answer = co_await sending;
        }
    } catch (...) {
        answer.reset();
    }
    // Closed ahead of the test on self, so the processing dialog disappears even if the entry was
    // destroyed during the request.
    Navigator::closeRoute(processing);
    const bool success = answer && answer->success;
    // Also ahead of the test on self: a successful transfer changes the call list, which has to be
    // refetched whether or not this entry still exists. It uses only the local copies.
    if (success && deps.customerList)
        deps.customerList->add(FetchCustomerList{campaign, 0});
    if (!self)
        co_return;
    // From here on members may be used again. The note dialog is closed and the note cleared after
    // a failure too, so the next attempt starts with an empty note.
    m_busy = false;
    Navigator::closeRoute(noteDialog);
    m_note.clear();
    QString message;
    if (success) {
        // The answer's message is shown only if it is a string; a null or a number there falls
        // back to the app's own success text. A failure leaves the message empty, and
        // popupMessage() supplies its text.
        message = answer->message.is_string()
                      ? answer->messageText()
                      : CallListTexts::text(CallListText::success, deps.vietnamese);
    }
    popupMessage(success, message);
}

// Success and failure share one layout and differ in colour, icons and text; on failure the
// message argument is not used. The corner button closes only this dialog, whereas the bottom one
// leaves the transfer page too.
void EmployeeDropdown::popupMessage(bool success, const QString &message)
{
    const bool vi = m_screen->deps().vietnamese;
    const QRgb frame = success ? CallListLook::green : L::red;
    auto *dialog = new DialogFrame(QMargins(CallListLook::side, 8, 8, CallListLook::side));
    dialog->setObjectName(success ? QStringLiteral("TransferSuccessDialog")
                                  : QStringLiteral("TransferFailedDialog"));
    dialog->setFixedWidth(CallListLook::dialogWidth);
    // The selector is built from the object name, so the name must be set first. It limits the
    // coloured border to the dialog itself and keeps it off the widgets inside.
    dialog->setStyleSheet(QStringLiteral("#%1 { border: 2px solid %2; }")
                              .arg(dialog->objectName(), campaignCss(frame)));
    auto *top = new QHBoxLayout;
    top->addStretch(1);
    auto *close = transferCloseButton(success ? L::closeGreen : L::closeRed);
    top->addWidget(close);
    dialog->body()->addLayout(top);
    dialog->body()->addWidget(
        new PictureWidget(QLatin1String(success ? L::checkIcon : L::wrongIcon),
                          QSizeF(L::resultIcon, L::resultIcon), QColor::fromRgba(frame)),
        0, Qt::AlignHCenter);
    auto *text =
        campaignLabel(success ? message : CallListTexts::text(CallListText::transferFailed, vi),
                      CallListLook::textFont, frame, true);
    text->setObjectName(QStringLiteral("transferResultText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    dialog->body()->addWidget(text);
    auto *done = new QPushButton(CallListTexts::text(CallListText::close, vi));
    done->setObjectName(QStringLiteral("transferResultDone"));
    done->setCursor(Qt::PointingHandCursor);
    done->setMinimumHeight(CallListLook::buttonHeight);
    done->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                       "border-radius: %2px; font-size: %3px; font-weight: bold; }")
                            .arg(campaignCss(frame))
                            .arg(CallListLook::buttonRadius)
                            .arg(CallListLook::textFont));
    dialog->body()->addWidget(done);
    QPointer<QWidget> owner(dialog);
    connect(close, &QPushButton::clicked, dialog, [owner] {
        if (Navigator *navigator = owner ? Navigator::of(owner) : nullptr)
            navigator->pop();
    });
    QPointer<EmployeeDropdown> self(this);
    // The screen is guarded apart from the entry, because render() can replace the entry while the
    // screen lives on; the bottom button can then still close the page.
    QPointer<TransferListStore> screen(m_screen);
    const qint64 campaign = m_screen->campaignId();
    // Closes the dialog first, then the page underneath, in both the success and the failure case.
    connect(done, &QPushButton::clicked, dialog, [owner, self, screen, campaign] {
        if (self)
            self->m_note.clear();
        if (Navigator *navigator = owner ? Navigator::of(owner) : nullptr)
            navigator->pop();
        // The transfer screen answers the campaign id to the list.
        Navigator *pages = screen ? Navigator::of(screen) : nullptr;
        if (!pages)
            return;
        // The page is popped only if the top route's view is this screen or contains it. Otherwise
        // the pop would close some other page and hand it the campaign id.
        Route *top = pages->topRoute();
        QWidget *view = top ? top->view() : nullptr;
        if (view && (view == screen || view->isAncestorOf(screen)))
            pages->pop(campaign);
    });
    auto showing = showAppDialog(this, dialog, true);
    QCoro::connect(std::move(showing), dialog, [](const QVariant &) {});
}

// m_body has to be set before the listener is registered, since render() fills it. Listening
// starts before the fetch is added, so no state that the fetch causes is missed, and the closing
// render() shows the current state without waiting for a change.
TransferListStore::TransferListStore(CampaignScreensDeps deps, QList<qint64> phoneStocks,
                                     qint64 campaignId, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_phoneStocks(std::move(phoneStocks))
    , m_campaignId(campaignId)
{
    setObjectName(QStringLiteral("TransferListStore"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new AppbarCustom1(CallListTexts::text(CallListText::changeEmployee, m_deps.vietnamese),
                          CallListLook::black, CallListLook::white, {}));
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("transferScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, #transferBody { background: transparent; }"));
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("transferBody"));
    m_body = new QVBoxLayout(content);
    m_body->setContentsMargins(CallListLook::side, CallListLook::side, CallListLook::side,
                               CallListLook::side);
    m_body->setSpacing(0);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    if (m_deps.stores) {
        m_deps.stores->listen(this, [this](const CampaignStoreState &) { render(); });
        m_deps.stores->add(FetchCampaignStore{m_campaignId});
    }
    render();
}

void TransferListStore::paintEvent(QPaintEvent *)
{
    paintCampaignBackground(this);
}

// With stores 0, 1 and 2 and store 1 open, a tap on 2 folds 1 and unfolds 2; a second tap on 2
// leaves all of them folded. Entries are matched by the "position" property that render() sets; an
// entry lacking it would read as 0.
void TransferListStore::toggleDropdown(int position)
{
    for (EmployeeDropdown *entry : m_entries) {
        const bool tapped = entry->property("position").toInt() == position;
        entry->setUnfolded(tapped ? !entry->isUnfolded() : false);
    }
}

// Replaces the whole body on each store state. The entries are created anew, so folding, the
// marked employee and an unsent note do not survive a rebuild.
void TransferListStore::render()
{
    // The list only borrows the entries, which are deleted with their parent widget below, so it
    // is emptied before its pointers can go stale.
    m_entries.clear();
    // Stretch items carry no widget, hence the test; the layout item itself is deleted in either
    // case.
    while (QLayoutItem *item = m_body->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const CampaignStoreState state = m_deps.stores ? m_deps.stores->state() : CampaignStoreState{};
    // Only the loading state shows the spinner. Any other state goes on to the store list, where
    // no stores means the heading above an empty box.
    if (std::holds_alternative<CampaignStoreLoading>(state)) {
        m_bodyKind = QStringLiteral("loading");
        auto *spinner = new CircularSpinner(4.0, QColor::fromRgba(AppColors::white));
        spinner->setObjectName(QStringLiteral("transferStoresLoading"));
        m_body->addWidget(spinner, 0, Qt::AlignHCenter);
        m_body->addStretch(1);
        return;
    }
    m_bodyKind = QStringLiteral("stores");
    auto *heading =
        campaignLabel(CallListTexts::text(CallListText::selectEmployee, m_deps.vietnamese),
                      CallListLook::textFont, CallListLook::white, true);
    heading->setObjectName(QStringLiteral("transferHeading"));
    heading->setAttribute(Qt::WA_StyledBackground, true);
    // setStyleSheet() replaces the whole sheet, so the additions are appended to what the label
    // already has.
    heading->setStyleSheet(heading->styleSheet() +
                           QStringLiteral(" background: %1; padding: 10px; border-top-left-radius: "
                                          "8px; border-top-right-radius: 8px;")
                               .arg(campaignCss(L::orange)));
    m_body->addWidget(heading);
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("transferStores"));
    list->setAttribute(Qt::WA_StyledBackground, true);
    list->setStyleSheet(
        QStringLiteral("#transferStores { background: white; border: 1px solid %1; }")
            .arg(campaignCss(L::border)));
    auto *listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    const QList<StoreData> stores = campaignStoreOf(state).data;
    for (int i = 0; i < stores.size(); ++i) {
        auto *entry = new EmployeeDropdown(this, stores[i], i);
        // The property repeats the constructor's position because toggleDropdown() identifies
        // entries through it. Both equal the entry's index in m_entries.
        entry->setProperty("position", i);
        m_entries << entry;
        listColumn->addWidget(entry);
    }
    m_body->addWidget(list);
    // The stretch takes up the spare height, so a short store list stays at the top of the page.
    m_body->addStretch(1);
}

} // namespace zara::campaigns
