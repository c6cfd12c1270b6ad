/*
 * Builds a form for handing gifts to a customer and sends it as one request. The chosen store
 * decides which product rows appear, while the quantities live in the shared m_deps.quantities,
 * whose changes make the rows be built anew. submit() checks the form and locks the button, then
 * send() gathers the values, awaits the answer and either unlocks the form or empties and closes
 * it. A phone number of the right length starts a look-up beside this. Both coroutines can outlast
 * the widget, so they test a QPointer before touching it after an await.
 */
#include "programmes/screens/submit_gift_contact.h"

#include "platform/guarded_zone.h"
#include "platform/http/http_error.h"
#include "programmes/handover/handover_calls.h"
#include "programmes/handover/product_quantity_bloc.h"
#include "programmes/localization/programme_texts.h"
#include "programmes/programme_shell.h"
#include "programmes/programmes_log.h"
#include "programmes/screens/checkbox_custom_group.h"
#include "programmes/screens/programme_widgets.h"
#include "programmes/screens/programmes_style.h"
#include "programmes/screens/signature_pad.h"
#include "shared_screens/appbar_custom1.h"
#include "ui/dialogs/circular_spinner.h"
#include "ui/navigation/navigator.h"
#include "ui/toast/my_toast.h"

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::programmes {

namespace {

using FS = ProgrammesStyle;

// Shared by the line edits and the consultation text. The disabled colours serve the read-only
// store field, the one line edit that is disabled here.
const QString kFieldCss =
    QStringLiteral("QLineEdit, QPlainTextEdit { background: white; border: 1px solid %1; "
                   "border-radius: %2; padding: %3; color: black; } QLineEdit:disabled { "
                   "background: %4; color: %5; }")
        .arg(programmeCss(FS::fieldBorder), cssPx(FS::boxRadius), cssPx(FS::fieldPadding),
             programmeCss(FS::fieldDisabledFill), programmeCss(FS::fieldDisabledText));

// The title serves as both caption and placeholder. The field is created without a parent; the
// layout hands it to the widget it lays out, which then owns it.
QLineEdit *titledField(QVBoxLayout *column, const QString &title, const char *name)
{
    column->addWidget(programmeLabel(title, FS::textFont, FS::black, true));
    auto *field = new QLineEdit;
    field->setObjectName(QLatin1String(name));
    field->setPlaceholderText(title);
    field->setFixedHeight(FS::fieldHeight);
    field->setStyleSheet(kFieldCss);
    column->addWidget(field);
    return field;
}

// The corner radius is half the side, which turns the square button into a circle. The name may be
// empty when the caller sets one of its own afterwards.
QPushButton *stepperButton(const QString &glyph, const char *name)
{
    auto *button = new QPushButton(glyph);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(FS::stepperButton, FS::stepperButton);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: "
                                         "none; border-radius: %2; font-weight: bold; }")
                              .arg(programmeCss(FS::orange), cssPx(FS::stepperButton / 2)));
    // A disabled button shows at half opacity.
    auto *effect = new QGraphicsOpacityEffect(button);
    // The button takes ownership of the effect. A new QGraphicsOpacityEffect starts at 0.7, so
    // setStepperEnabled() has to follow to bring the button to 1.0 or 0.5.
    button->setGraphicsEffect(effect);
    return button;
}

void setStepperEnabled(QPushButton *button, bool enabled)
{
    button->setEnabled(enabled);
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(button->graphicsEffect()))
        effect->setOpacity(enabled ? 1.0 : 0.5);
}

// The message of a failed handover: the answer's "message" when the server gave one, else the
// failure's own description.
QString handoverFailureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const HttpError &error) {
        // The types are tested before the text is read, because an exception thrown inside this
        // handler would not reach the catch (...) below and would leave the function. An answer
        // that is no object, or whose "message" is absent or no string, falls through to the
        // error's own message.
        if (error.response() && error.response()->data.is_object()) {
            const auto message = error.response()->data.find("message");
            if (message != error.response()->data.end() && message->is_string())
                return QString::fromStdString(message->get<std::string>());
        }
        return error.message();
    } catch (...) {
        return GuardedZone::describe(std::current_exception());
    }
}

// Joins the server's errors into one line. Strings appear without quotes and other values as JSON
// text, so "A" and {"code":1} become [A, {"code":1}]; an empty list gives [].
QString bracketed(const QList<nlohmann::json> &errors)
{
    QStringList texts;
    for (const nlohmann::json &error : errors)
        texts << (error.is_string() ? QString::fromStdString(error.get<std::string>())
                                    : QString::fromStdString(error.dump()));
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

// Builds the form from top to bottom, then resets the quantities and draws the gift section for
// the first time. m_texts is chosen from m_deps rather than deps, which has been moved from by
// then; this relies on m_deps being declared before m_texts.
SubmitGiftContact::SubmitGiftContact(ProgrammeScreensDeps deps, QList<CampaignStore> stores,
                                     qint64 campaignId, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_texts(ProgrammeTexts::of(m_deps.vietnamese))
    , m_entries(std::move(stores))
    , m_campaignId(campaignId)
{
    setObjectName(QStringLiteral("SubmitGiftContact"));
    // A single store is chosen from the start. With none or several, m_store stays empty and the
    // gift section asks for a choice.
    if (m_entries.size() == 1)
        m_store = m_entries.first().store;
    // The shell may be absent, and the organization may still be unknown at this point; submit()
    // asks for it again.
    if (m_deps.shell)
        m_organizationId = m_deps.shell->organizationId();

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        new AppbarCustom1(m_texts.text(ProgrammeText::giftForCustomers), FS::black, FS::white, {}));
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The scroll area and the widget inside it are transparent, so the background painted by
    // paintEvent() shows around the white card.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto *outer = new QWidget;
    outer->setObjectName(QStringLiteral("handoverOuter"));
    outer->setStyleSheet(QStringLiteral("#handoverOuter { background: transparent; }"));
    auto *outerColumn = new QVBoxLayout(outer);
    outerColumn->setContentsMargins(FS::side, FS::side, FS::side, FS::side);
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("handoverCard"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setStyleSheet(QStringLiteral("#handoverCard { background: white; border-radius: %1; }")
                            .arg(cssPx(FS::cardRadius)));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(FS::cardPadding, FS::cardPadding, FS::cardPadding, FS::cardPadding);
    column->setSpacing(FS::cardGap);
    outerColumn->addWidget(card);
    // The stretch takes the spare height, so a short card stays at the top instead of being pulled
    // apart.
    outerColumn->addStretch(1);
    scroll->setWidget(outer);
    page->addWidget(scroll, 1);

    // The customer.
    m_name = titledField(column, m_texts.text(ProgrammeText::customerNameField), "customerName");
    m_phone = titledField(column, m_texts.text(ProgrammeText::phoneField), "customerPhone");
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // textChanged also fires when code sets or clears the field, not just on typing, so
    // onPhoneChanged() has to cope with an empty text.
    connect(m_phone, &QLineEdit::textChanged, this, &SubmitGiftContact::onPhoneChanged);
    m_address = titledField(column, m_texts.text(ProgrammeText::addressField), "customerAddress");
    m_email = titledField(column, m_texts.text(ProgrammeText::emailField), "customerEmail");

    // The store.
    column->addWidget(
        programmeLabel(m_texts.text(ProgrammeText::selectStore), FS::textFont, FS::black, true));
    // Just one of m_storeField and m_storePicker is created and the other stays null. An empty
    // list also takes the picker branch, with no items to choose.
    if (m_entries.size() == 1) {
        m_storeField = new QLineEdit(m_entries.first().store.name);
        m_storeField->setObjectName(QStringLiteral("storeField"));
        m_storeField->setEnabled(false);
        m_storeField->setFixedHeight(FS::fieldHeight);
        m_storeField->setStyleSheet(kFieldCss);
        column->addWidget(m_storeField);
    } else {
        m_storePicker = new QComboBox;
        m_storePicker->setObjectName(QStringLiteral("storePicker"));
        m_storePicker->setPlaceholderText(m_texts.text(ProgrammeText::chooseStore));
        for (const CampaignStore &entry : m_entries)
            m_storePicker->addItem(entry.store.name);
        // Index -1 shows the placeholder and matches the empty m_store until the user picks an
        // entry.
        m_storePicker->setCurrentIndex(-1);
        m_storePicker->setFixedHeight(FS::fieldHeight);
        m_storePicker->setStyleSheet(
            QStringLiteral("QComboBox { background: white; border: 1px solid %1; border-radius: "
                           "%2; padding: %3 %4; color: black; }")
                .arg(programmeCss(FS::fieldBorder), cssPx(FS::boxRadius), cssPx(FS::pickerPaddingY),
                     cssPx(FS::pickerPaddingX)));
        // activated comes from a choice by the user, not from setCurrentIndex(), so chooseStore()
        // can set the index without being called again, and send() can put it back to -1.
        connect(m_storePicker, &QComboBox::activated, this, &SubmitGiftContact::chooseStore);
        column->addWidget(m_storePicker);
    }

    // The signature.
    column->addWidget(programmeLabel(m_texts.text(ProgrammeText::customerSignature), FS::textFont,
                                     FS::black, true));
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("signatureFrame"));
    frame->setAttribute(Qt::WA_StyledBackground, true);
    frame->setStyleSheet(
        QStringLiteral("#signatureFrame { border: %2 solid %1; background: "
                       "white; border-radius: %3; }")
            .arg(programmeCss(FS::orange), cssPx(FS::signatureBorder), cssPx(FS::signatureRadius)));
    auto *frameLayout = new QGridLayout(frame);
    frameLayout->setContentsMargins(FS::signatureInset, FS::signatureInset, FS::signatureInset,
                                    FS::signatureInset);
    m_pad = new SignaturePad;
    m_pad->setFixedHeight(FS::signatureHeight);
    frameLayout->addWidget(m_pad, 0, 0);
    m_clearPad = new QToolButton;
    m_clearPad->setObjectName(QStringLiteral("clearSignature"));
    m_clearPad->setText(QStringLiteral("✕"));
    m_clearPad->setFixedSize(FS::clearSignature, FS::clearSignature);
    m_clearPad->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: white; border: "
                                             "none; border-radius: %2; font-weight: bold; }")
                                  .arg(programmeCss(FS::orange), cssPx(FS::clearSignature / 2)));
    connect(m_clearPad, &QToolButton::clicked, m_pad, &SignaturePad::clear);
    // The button shares grid cell (0,0) with the pad. It is added after the pad and therefore lies
    // on top of it, in the upper right corner.
    frameLayout->addWidget(m_clearPad, 0, 0, Qt::AlignTop | Qt::AlignRight);
    column->addWidget(frame);

    // The gifts.
    column->addWidget(
        programmeLabel(m_texts.text(ProgrammeText::voucher), FS::titleFont, FS::black, true));
    auto *gifts = new QWidget;
    m_gifts = new QVBoxLayout(gifts);
    m_gifts->setContentsMargins(0, 0, 0, 0);
    m_gifts->setSpacing(0);
    column->addWidget(gifts);

    // The consultation.
    column->addWidget(programmeLabel(m_texts.text(ProgrammeText::consultationInformation),
                                     FS::titleFont, FS::black, true));
    auto *question = new QHBoxLayout;
    question->addWidget(
        programmeLabel(m_texts.text(ProgrammeText::customerConsultation), FS::textFont, FS::black));
    // The callback keeps m_consulted up to date, and send() reads that member instead of asking
    // the check boxes.
    m_consultation = new CheckboxCustomGroup(
        m_texts.text(ProgrammeText::yes), m_texts.text(ProgrammeText::no),
        [this](bool value) { m_consulted = value; }, CheckboxLayout::row);
    question->addWidget(m_consultation, 1);
    column->addLayout(question);
    m_consultText = new QPlainTextEdit;
    m_consultText->setObjectName(QStringLiteral("consultationText"));
    m_consultText->setPlaceholderText(m_texts.text(ProgrammeText::consultationHint));
    m_consultText->setFixedHeight(FS::consultationHeight);
    m_consultText->setStyleSheet(kFieldCss);
    column->addWidget(m_consultText);

    m_submit = new QPushButton(m_texts.text(ProgrammeText::add));
    m_submit->setObjectName(QStringLiteral("submitHandover"));
    m_submit->setFixedHeight(FS::submitHeight);
    m_submit->setCursor(Qt::PointingHandCursor);
    m_submit->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: "
                       "none; border-radius: %2; font-size: %3; "
                       "font-weight: bold; }")
            .arg(programmeCss(FS::orange), cssPx(FS::submitRadius), cssPx(FS::submitFont)));
    // The spinner is a child of the button but in no layout. setSubmitting() finds it by its
    // object name and centres it, so the name must match there.
    auto *busy = new CircularSpinner(2.5, Qt::white, m_submit);
    busy->setObjectName(QStringLiteral("submitBusy"));
    busy->setFixedSize(FS::submitBusy, FS::submitBusy);
    busy->hide();
    connect(m_submit, &QPushButton::clicked, this, &SubmitGiftContact::submit);
    column->addWidget(m_submit);

    // The listener ignores the state it is given, since renderGifts() reads the current one
    // itself. Direct calls and notified ones therefore draw the same rows.
    m_deps.quantities->listen(this, [this](const ProductQuantityState &) { renderGifts(); });
    // Every opening starts with no quantities.
    m_deps.quantities->add(Reset{});
    renderGifts();
}

void SubmitGiftContact::paintEvent(QPaintEvent *)
{
    paintProgrammeBackground(this);
}

// This and the next two look-ups go by the object names that renderGifts() assigns: product 42 has
// minus-42, plus-42 and quantity-42. They return null when the product has no row. A rebuild
// replaces the widgets, so a returned pointer should not be kept across one.
QPushButton *SubmitGiftContact::minusButton(qint64 productId) const
{
    return findChild<QPushButton *>(QStringLiteral("minus-%1").arg(productId));
}

QPushButton *SubmitGiftContact::plusButton(qint64 productId) const
{
    return findChild<QPushButton *>(QStringLiteral("plus-%1").arg(productId));
}

QLabel *SubmitGiftContact::quantityLabel(qint64 productId) const
{
    return findChild<QLabel *>(QStringLiteral("quantity-%1").arg(productId));
}

// Takes an index into m_entries and ignores one outside it: with three stores, 0 to 2 are
// accepted, while -1 and 3 change nothing. It also works without a picker.
void SubmitGiftContact::chooseStore(int entry)
{
    if (entry < 0 || entry >= m_entries.size())
        return;
    m_store = m_entries[entry].store;
    if (m_storePicker)
        m_storePicker->setCurrentIndex(entry);
    // Quantities are kept by product id, not by store. Without the reset, those picked for the
    // previous store would still be in the state that send() reads. The direct redraw shows the
    // new store's products without depending on a state change being reported.
    m_deps.quantities->add(Reset{});
    renderGifts();
}

// Empties the gift section and builds it anew from m_store and the current quantities. The result
// is a notice alone without a store, the header and a notice for a store without products, or the
// header and one row per product.
void SubmitGiftContact::renderGifts()
{
    // The old notice is about to be deleted, so the pointer is dropped first; the notice lambda
    // sets it again when one is shown.
    m_giftNotice = nullptr;
    while (QLayoutItem *item = m_gifts->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            // deleteLater() leaves the old widgets in the tree until the event loop runs. Their
            // names are cleared so that findChild() cannot return an old button or label in place
            // of the new one, and hiding them takes them off the screen at once. The delay also
            // matters when a stepper's own click leads here, as deleting the button at once would
            // destroy it during its signal.
            widget->setObjectName(QString());
            for (QObject *child : widget->findChildren<QObject *>())
                child->setObjectName(QString());
            widget->deleteLater();
        }
        // takeAt() hands the layout item to the caller. Deleting it does not delete the widget it
        // held.
        delete item;
    }
    const auto notice = [this](ProgrammeText text) {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("giftBox"));
        box->setAttribute(Qt::WA_StyledBackground, true);
        box->setStyleSheet(QStringLiteral("#giftBox { border: 1px solid %1; border-radius: %2; }")
                               .arg(programmeCss(FS::grey), cssPx(FS::boxRadius)));
        auto *inner = new QVBoxLayout(box);
        inner->setContentsMargins(FS::giftNoticePaddingX, FS::giftNoticePaddingY,
                                  FS::giftNoticePaddingX, FS::giftNoticePaddingY);
        m_giftNotice = programmeLabel(m_texts.text(text), FS::textFont, FS::grey);
        m_giftNotice->setAlignment(Qt::AlignCenter);
        inner->addWidget(m_giftNotice);
        m_gifts->addWidget(box);
    };
    if (!m_store) {
        notice(ProgrammeText::selectStore);
        return;
    }
    // m_store is a copy, so its entry is found again by comparison. Taking first() is valid here
    // because a set m_store comes from an element of m_entries, which means the list is not empty.
    const CampaignStore *entry = &m_entries.first();
    for (const CampaignStore &candidate : m_entries) {
        if (candidate.store == *m_store) {
            entry = &candidate;
            break;
        }
    }
    auto *header = new QWidget;
    header->setAttribute(Qt::WA_StyledBackground, true);
    header->setObjectName(QStringLiteral("giftHeader"));
    header->setStyleSheet(
        QStringLiteral("#giftHeader { background: %1; border-top-left-radius: %2; "
                       "border-top-right-radius: %2; }")
            .arg(programmeCss(FS::orange), cssPx(FS::boxRadius)));
    auto *headerRow = new QHBoxLayout(header);
    const ProgrammeText headings[] = {ProgrammeText::productsAndServices, ProgrammeText::quantity,
                                      ProgrammeText::unit};
    // The rows below use the same 6, 2 and 2, which keeps the columns in line with their headings.
    // If 500 px remain after margins and spacing, the headings get 300, 100 and 100.
    const int stretches[] = {6, 2, 2};
    for (int i = 0; i < 3; ++i) {
        auto *cell = programmeLabel(m_texts.text(headings[i]), FS::smallFont, FS::white, true);
        cell->setMinimumWidth(1);
        // With an ignored width hint, the stretch alone sets the cell's share, so a long
        // translated heading cannot widen its column.
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        headerRow->addWidget(cell, stretches[i]);
    }
    m_gifts->addWidget(header);
    if (entry->products.isEmpty()) {
        notice(ProgrammeText::noData);
        return;
    }
    const ProductQuantityFields &fields = quantityFieldsOf(m_deps.quantities->state());
    for (const CampaignProduct &product : entry->products) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("giftRow"));
        row->setAttribute(Qt::WA_StyledBackground, true);
        row->setStyleSheet(QStringLiteral("#giftRow { border-bottom: 1px solid %1; }")
                               .arg(programmeCss(FS::lightGrey)));
        auto *line = new QHBoxLayout(row);
        auto *name = programmeLabel(product.productName, FS::textFont, FS::black);
        name->setWordWrap(true);
        // A wrapped name may take up to clampLines lines plus a few pixels of slack; the height
        // limit cuts off the rest, so a long name cannot stretch its row.
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * FS::clampLines + FS::clampSlack);
        name->setMinimumWidth(1);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->addWidget(name, 6);
        const qint64 quantity = fields.quantities.value(product.idProduct);
        auto *stepper = new QWidget;
        auto *steps = new QHBoxLayout(stepper);
        steps->setContentsMargins(0, 0, 0, 0);
        // The helper takes a plain literal as name, so the name with the product id is set on the
        // next line.
        auto *minus = stepperButton(QStringLiteral("−"), "");
        minus->setObjectName(QStringLiteral("minus-%1").arg(product.idProduct));
        setStepperEnabled(minus, quantity >= 1 && !fields.isLoading);
        // The click handlers run long after this loop, so they capture copies of the id and the
        // limit rather than the loop's reference to the product.
        const qint64 id = product.idProduct;
        const qint64 limit = product.remainQuantity;
        connect(minus, &QPushButton::clicked, this,
                [this, id] { m_deps.quantities->add(Decrement{id}); });
        auto *count = programmeLabel(QString::number(quantity), FS::textFont, FS::black, true);
        count->setObjectName(QStringLiteral("quantity-%1").arg(product.idProduct));
        count->setAlignment(Qt::AlignCenter);
        auto *plus = stepperButton(QStringLiteral("+"), "");
        plus->setObjectName(QStringLiteral("plus-%1").arg(product.idProduct));
        // With a limit of 3, only plus works at 0, both buttons at 1 and 2, and only minus at 3;
        // with a limit of 0 neither works. Both are off while the quantities are loading. The
        // limit also travels with the Increment event.
        setStepperEnabled(plus, quantity < limit && !fields.isLoading);
        connect(plus, &QPushButton::clicked, this, [this, id, limit] {
            m_deps.quantities->add(Increment{id, limit});
        });
        steps->addWidget(minus);
        steps->addWidget(count, 1);
        steps->addWidget(plus);
        line->addWidget(stepper, 2);
        auto *unit =
            programmeLabel(m_texts.text(ProgrammeText::unitOfRow), FS::smallFont, FS::grey);
        unit->setAlignment(Qt::AlignCenter);
        line->addWidget(unit, 2);
        m_gifts->addWidget(row);
    }
}

// Starts a look-up whenever the text is exactly 10 characters long: the tenth one typed triggers
// it, and so does deleting back from 11. The characters are not checked to be digits, as the input
// hint merely suggests a keyboard. Without a shell there is nobody to ask.
void SubmitGiftContact::onPhoneChanged(const QString &text)
{
    if (text.size() != 10 || !m_deps.shell)
        return;
    QCoro::connect(lookUp(text), this, [] {});
}

// The phone is taken by value because the coroutine goes on after the signal's argument is gone.
QCoro::Task<> SubmitGiftContact::lookUp(QString phone)
{
    QPointer<SubmitGiftContact> self(this);
    std::optional<LookedUpCustomer> found;
    try {
        auto asking = m_deps.shell->customerByPhone(phone);
        found = co_await asking;
    } catch (...) {
        // A failed look-up changes nothing on the form.
        qCDebug(programmesLog).noquote()
            << "Customer look-up failed:" << GuardedZone::describe(std::current_exception());
        co_return;
    }
    // The form may have been closed during the wait, so self is tested before any field is
    // touched. The handler above needs no such test, as it only logs.
    if (!self || !found)
        co_return;
    // Only what is known is written; a typed value is never emptied.
    const auto fill = [](QLineEdit *field, const QString &value) {
        if (!value.isEmpty())
            field->setText(value);
    };
    fill(m_name, found->name);
    fill(m_address, found->address);
    fill(m_email, found->email);
}

// Serves the checks in submit(), which run while the form exists. send() shows its toasts directly
// because the form may be gone by then.
void SubmitGiftContact::failure(const QString &text)
{
    MyToast::show(text, MyToastType::fail);
}

// Checks in turn that no request is running, that a store is chosen, that some product has a
// quantity and that the organization is known. The first failed check ends the call and leaves the
// form as it is, with a toast except when a request is already running.
void SubmitGiftContact::submit()
{
    if (m_submitting)
        return;
    if (!m_store) {
        failure(m_texts.text(ProgrammeText::selectStore));
        return;
    }
    // This list only decides whether anything was chosen; send() collects its own. Entries at 0 do
    // not count, so quantities of {7: 2, 9: 0} give the single line {7, 2}.
    QList<handover::GiftProduct> lines;
    for (const auto &[id, quantity] :
         quantityFieldsOf(m_deps.quantities->state()).quantities.entries())
        if (quantity > 0)
            lines.append({id, quantity});
    if (lines.isEmpty()) {
        failure(m_texts.text(ProgrammeText::chooseProduct));
        return;
    }
    // The organization is asked for again, as it may have become known since the form opened. When
    // the shell has none now, the id found earlier is kept.
    if (m_deps.shell)
        if (const auto organization = m_deps.shell->organizationId())
            m_organizationId = organization;
    if (!m_organizationId) {
        failure(m_texts.text(ProgrammeText::failurePrefix) +
                m_texts.text(ProgrammeText::notSignedIn));
        return;
    }
    // Must come before send(): a QCoro task starts running as soon as it is called and may reach
    // setSubmitting(false) before it returns. In the opposite order the form could stay locked.
    setSubmitting(true);
    QCoro::connect(send(), this, [] {});
}

// Expects m_store and m_organizationId to be set, which submit() ensures, and dereferences both
// without a test. The form is read completely before the first co_await, so later edits do not
// alter the request being sent.
QCoro::Task<> SubmitGiftContact::send()
{
    QPointer<SubmitGiftContact> self(this);
    handover::CreateInformationGift gift;
    gift.idPromotionCampaign = m_campaignId;
    gift.idOrganization = *m_organizationId;
    // Without strokes, or when the export fails, toPng() gives none and the request carries no
    // image.
    gift.image = m_pad->toPng();
    gift.customerName = m_name->text();
    gift.phone1 = m_phone->text();
    gift.address = m_address->text();
    gift.email = m_email->text();
    gift.idStore = m_store->id;
    gift.isConsulted = m_consulted;
    gift.reasonRefuseConsultation = m_consultText->toPlainText();
    for (const auto &[id, quantity] :
         quantityFieldsOf(m_deps.quantities->state()).quantities.entries())
        if (quantity > 0)
            gift.idProducts.append({id, quantity});
    // A local reference, so that the toasts after the await need not read a member of a form that
    // may have been destroyed.
    const ProgrammeTexts &texts = m_texts;
    std::optional<CreateInformationGiftModel> answer;
    std::exception_ptr failed;
    try {
        auto sending = m_deps.handover->createInformation(std::move(gift));
        answer = co_await sending;
    } catch (...) {
        // The exception is kept and dealt with after the handler, so both kinds of failure below
        // follow the same pattern: show the toast, then unlock the form if it still exists.
        failed = std::current_exception();
    }
    if (failed) {
        MyToast::show(texts.text(ProgrammeText::failurePrefix) + handoverFailureText(failed),
                      MyToastType::fail);
        if (self)
            setSubmitting(false);
        co_return;
    }
    qCDebug(programmesLog).noquote()
        << "Response:" << QString::fromStdString(zara::toJson(*answer).dump());
    // An answer that arrived can still be a refusal. The fields keep their contents, so the user
    // can correct them and send again.
    if (!answer->success) {
        MyToast::show(bracketed(answer->errors), MyToastType::fail);
        if (self)
            setSubmitting(false);
        co_return;
    }
    MyToast::show(texts.text(ProgrammeText::success), MyToastType::success);
    if (!self)
        co_return;
    m_name->clear();
    // Clearing the phone calls onPhoneChanged() with an empty text, which is not 10 characters
    // long and starts no look-up.
    m_phone->clear();
    m_address->clear();
    m_email->clear();
    m_consultText->clear();
    m_deps.quantities->add(Reset{});
    // Returns to the choice the constructor starts with: a single store stays selected, otherwise
    // none is.
    m_store =
        m_entries.size() == 1 ? std::optional<StoreInfo>(m_entries.first().store) : std::nullopt;
    if (m_storePicker)
        m_storePicker->setCurrentIndex(-1);
    m_consulted = false;
    m_pad->clear();
    // The button is released before the pop, so the form can be used again if it stays open, for
    // instance when there is no navigator.
    setSubmitting(false);
    if (Navigator *navigator = Navigator::of(this))
        navigator->maybePop(true);
}

// Locks or unlocks sending. m_submitting is what turns away a direct call of submit(), while the
// disabled button only stops clicks. The caption gives way to the spinner during the request.
void SubmitGiftContact::setSubmitting(bool submitting)
{
    m_submitting = submitting;
    m_submit->setEnabled(!submitting);
    m_submit->setText(submitting ? QString() : m_texts.text(ProgrammeText::add));
    auto *busy = m_submit->findChild<CircularSpinner *>(QStringLiteral("submitBusy"));
    if (busy) {
        // The position is worked out on each call because the button's width follows the layout. A
        // 300 x 48 button with a 20 px spinner puts it at (140, 14).
        busy->move((m_submit->width() - busy->width()) / 2,
                   (m_submit->height() - busy->height()) / 2);
        busy->setVisible(submitting);
    }
    auto *fade = qobject_cast<QGraphicsOpacityEffect *>(m_submit->graphicsEffect());
    // The effect is created at the first submission and then reused, going back to 1.0 afterwards.
    // The button owns it.
    if (submitting && !fade) {
        fade = new QGraphicsOpacityEffect(m_submit);
        m_submit->setGraphicsEffect(fade);
    }
    if (fade)
        fade->setOpacity(submitting ? 0.5 : 1.0);
}

} // namespace zara::programmes
