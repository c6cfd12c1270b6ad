/*
 * Lays out a customer's details in a scroll area, built once in the constructor from the record
 * given, so new data needs a new widget. Whether a record is present decides what stands for each
 * value: valueOf returns a shimmer bar without one, and with one a label holding the text or a
 * no-information message. addEntry puts label and value together and notes both in parallel lists.
 * Taps on phone numbers and channel buttons go out through the shell in m_deps, and a chat is
 * opened in a coroutine that has to cope with the widget being gone.
 */
#include "customers/screens/customer_information.h"

#include "customers/customer_shell.h"
#include "customers/screens/customer_call.h"
#include "customers/screens/customer_page.h"
#include "customers/screens/customer_screen_texts.h"
#include "customers/screens/customers_style.h"
#include "platform/guarded_zone.h"
#include "shared_screens/hide_phone_number.h"
#include "ui/buttons/same_color_icon_button.h"
#include "ui/images/shimmer_bar.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zara::customers {

namespace {

// Runs onTap when the watched widget is clicked.
class InformationTap final : public QObject
{
public:
    // The filter is made a child of the widget it watches, so it is deleted with it and the caller
    // need not keep a pointer.
    InformationTap(QWidget *watched, std::function<void()> onTap)
        : QObject(watched)
        , m_onTap(std::move(onTap))
    {
        watched->installEventFilter(this);
        watched->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true consumes the release even when it falls outside the widget, so neither
        // the widget nor its parents react to the same click.
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
                m_onTap();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onTap;
};

// The name serves both as object name and as style selector, which keeps the background and
// corners on this panel and off the widgets inside it.
QWidget *roundedPanel(const char *name, QRgb fill, double radius)
{
    auto *panel = new QWidget;
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAttribute(Qt::WA_StyledBackground);
    // The two-argument call fills %1 and %2 in one pass; the next fills both uses of %3. The
    // radius is cut to whole pixels, so 18.7 becomes 18.
    panel->setStyleSheet(QStringLiteral("#%1 { background: %2; border-top-left-radius: %3px; "
                                        "border-top-right-radius: %3px; }")
                             .arg(QString::fromLatin1(name), AppColors::css(fill))
                             .arg(int(radius)));
    return panel;
}

// The pointer to member lets one loop in buildHeading read the id of whichever channel it has
// reached.
struct SocialChannel
{
    int ContactSocial::*field;
    const char *picture;
    QRgb colour;
};

// The order of the rows is the order of the buttons in the heading, and a new row here is enough
// to add a channel.
constexpr SocialChannel kSocialChannels[] = {
    {&ContactSocial::zalo, "assets/icons/zalo.png", customers_style::zalo},
    {&ContactSocial::facebook, "assets/icons/facebook.png", customers_style::facebook},
    {&ContactSocial::telegram, "assets/icons/telegram.png", customers_style::telegram},
    {&ContactSocial::viber, "assets/icons/viber.png", customers_style::viber},
    {&ContactSocial::whatsapp, "assets/icons/whatsapp.png", customers_style::whatsapp},
};

} // namespace

CustomerInformation::CustomerInformation(const RelativeUnit &sy, const RelativeUnit &sx,
                                         std::optional<Customer> customer,
                                         const QString &customerName, CustomerScreensDeps deps,
                                         QWidget *parent)
    : QWidget(parent)
    , m_customer(std::move(customer))
    , m_customerName(customerName)
    , m_deps(std::move(deps))
    , m_area(CustomerPage::fillWithScrollArea(this))
{
    using namespace customers_style;
    setObjectName(QStringLiteral("CustomerInformation"));
    const CustomerTexts &texts = customerTexts(parent);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeading(sy));

    auto *contact = roundedPanel("CustomerContactPanel", panelGrey, sy(panelRadius));
    auto *contactColumn = new QVBoxLayout(contact);
    const int pad = int(sx(panelPadding));
    contactColumn->setContentsMargins(pad, pad, pad, pad);
    contactColumn->setSpacing(int(sy(entryGap)));
    const QString phoneLabel = texts.text(CustomerText::phoneNumber);
    // Without a record the number of phones is unknown, so one entry with a bar stands in for
    // them. A record with no phones gets no phone entry at all.
    if (!m_customer) {
        addEntry(contact, sy, phoneLabel, new ShimmerBar(sy, 0.4));
    } else {
        const QStringList &phones = m_customer->phone;
        for (int i = 0; i < phones.size(); ++i) {
            // Labels are numbered from 1 when there are several phones: two give the label with 1
            // and with 2, while one keeps the bare label.
            const QString label =
                phones.size() >= 2 ? phoneLabel + QStringLiteral(" %1").arg(i + 1) : phoneLabel;
            addEntry(contact, sy, label, phoneValue(sy, phones[i]));
        }
    }
    // An empty Customer spares the lines below a null test. Its blank fields are not reported as
    // missing, because valueOf looks at m_customer before it looks at the text.
    const Customer shown = m_customer.value_or(Customer{});
    addEntry(contact, sy, texts.text(CustomerText::email), valueOf(sy, shown.email, 0.65));
    addEntry(contact, sy, texts.text(CustomerText::address),
             valueOf(sy, shown.displayAddress, 1.0));

    auto *information = roundedPanel("CustomerInformationPanel", white, sy(panelRadius));
    auto *informationColumn = new QVBoxLayout(information);
    informationColumn->setContentsMargins(pad, pad, pad, int(sy(listBottomExtra)) + buttonBottomPx);
    informationColumn->setSpacing(int(sy(entryGap)));
    // Order of the rows is order on screen. The number is the bar width handed to ShimmerBar and
    // has no effect once there is a record.
    const struct
    {
        CustomerText label;
        QString value;
        double placeholder;
    } fields[] = {
        {CustomerText::gender, shown.gender, 0.2},
        {CustomerText::curator, shown.owner, 0.45},
        {CustomerText::company, shown.companyName, 0.8},
        {CustomerText::storeName, shown.storeName, 0.65},
        {CustomerText::advertisingSource, shown.source, 0.6},
        {CustomerText::contactChannel, shown.contactChannel, 0.5},
    };
    for (const auto &field : fields) {
        addEntry(information, sy, texts.text(field.label),
                 valueOf(sy, field.value, field.placeholder));
    }
    // Takes up the spare height inside the panel, so the entries stay together at its top.
    informationColumn->addStretch(1);
    contactColumn->addSpacing(int(sy(entryGap)));
    contactColumn->addWidget(information, 1);
    // The information panel lies on the contact panel's grey, reaching its sides and bottom.
    contactColumn->setContentsMargins(0, pad, 0, 0);
    // With the panel's side margins now zero, each contact entry gets them back on its own. The
    // last two items, the spacing and the information panel, are left out: with one phone the
    // layout holds phone, e-mail, address, spacing and panel, so i runs from 0 to 2.
    for (int i = 0; i < contactColumn->count() - 2; ++i) {
        if (QWidget *entry = contactColumn->itemAt(i)->widget())
            entry->setContentsMargins(pad, 0, pad, 0);
    }
    column->addWidget(contact, 1);
    // The scroll area takes ownership of the content here, and with it of both panels and the
    // heading.
    m_area->setWidget(content);
}

QWidget *CustomerInformation::buildHeading(const RelativeUnit &sy)
{
    using namespace customers_style;
    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("CustomerHeading"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(
        QStringLiteral("#CustomerHeading { background: %1; }").arg(AppColors::css(white)));
    auto *column = new QVBoxLayout(band);
    const int pad = int(sy(panelPadding));
    column->setContentsMargins(pad, pad, pad, pad);
    // The record's name wins; the name passed in separately is used just while there is no record.
    m_heading = new PlainLabel(m_customer ? m_customer->name : m_customerName);
    m_heading->setObjectName(QStringLiteral("CustomerHeadingName"));
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setWordWrap(true);
    m_heading->setFont(AppFonts::inter(sy(headingSize), 700));
    column->addWidget(m_heading);
    if (m_customer && m_customer->contactSocial.isNotEmpty()) {
        auto *row = new QHBoxLayout;
        // One stretch before the first button and one after each spread them evenly: two buttons
        // leave three equal gaps.
        row->addStretch(1);
        for (const SocialChannel &channel : kSocialChannels) {
            const int id = m_customer->contactSocial.*channel.field;
            // An id of -1 marks a channel without a conversation. Such a channel gets neither a
            // button nor a stretch.
            if (id == -1)
                continue;
            SameColorIconButton::Options options;
            options.image = QString::fromLatin1(channel.picture);
            options.color = AppColors::of(channel.colour);
            options.iconSize = sy(socialSize) / 2;
            // The tap comes later and the chat may outlast the page, so both callbacks hold a
            // guarded pointer, which turns null when this widget is destroyed.
            QPointer<CustomerInformation> self(this);
            options.onTap = [self, id] {
                if (!self || !self->m_deps.shell)
                    return;
                // Copied out of m_deps so that the coroutine holds the shell itself and need not
                // reach it through self.
                auto shell = self->m_deps.shell;
                spawn(
                    [shell, self, id]() -> QCoro::Task<> {
                        // Tested again because the widget can be destroyed between the tap and the
                        // moment the coroutine body runs.
                        if (!self)
                            co_return;
                        auto opening = shell->openSocialChat(self, id);
                        co_await opening;
                    },
                    QStringLiteral("customer social chat"));
            };
            auto *button = new SameColorIconButton(sy, options);
            button->setObjectName(QString::fromLatin1(channel.picture));
            m_social << button;
            row->addWidget(button);
            row->addStretch(1);
        }
        column->addLayout(row);
    }
    return band;
}

// The panel must already have a vertical layout, as the cast is unchecked. Label and value are
// appended together, so the label at an index in m_labels belongs to the value at the same index
// in m_values.
void CustomerInformation::addEntry(QWidget *panel, const RelativeUnit &sy, const QString &label,
                                   QWidget *value)
{
    using namespace customers_style;
    auto *entry = new QWidget;
    auto *column = new QVBoxLayout(entry);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(sy(entryGap) / entryLabelGapDivisor));
    auto *title = new PlainLabel(label);
    title->setObjectName(QStringLiteral("CustomerInfoLabel"));
    title->setFont(AppFonts::inter(sy(labelSize), labelWeight));
    column->addWidget(title);
    column->addWidget(value);
    static_cast<QVBoxLayout *>(panel->layout())->addWidget(entry);
    m_labels << title;
    m_values << value;
}

// Chooses between three results: a bar when there is no record, the text when there is one, and a
// fainter no-information message when the text is empty. The object name tells the last two apart.
QWidget *CustomerInformation::valueOf(const RelativeUnit &sy, const QString &text,
                                      double placeholderWidth)
{
    using namespace customers_style;
    if (!m_customer)
        return new ShimmerBar(sy, placeholderWidth);
    const CustomerTexts &texts = customerTexts(this);
    const bool missing = text.isEmpty();
    auto *value = new PlainLabel(missing ? texts.text(CustomerText::noInformation) : text);
    value->setObjectName(missing ? QStringLiteral("CustomerInfoMissing")
                                 : QStringLiteral("CustomerInfoValue"));
    value->setWordWrap(true);
    value->setFont(AppFonts::inter(sy(valueSize), 400, missing));
    value->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(AppColors::css(missing ? AppColors::withOpacity(black, missingOpacity).rgba()
                                        : black)));
    return value;
}

// Needs a record, since the name is read from m_customer without a test; the constructor calls
// this solely in the branch that has one. The masking rule is read once here, and default options
// apply when no masking function was given.
QWidget *CustomerInformation::phoneValue(const RelativeUnit &sy, const QString &number)
{
    Hidephonenumber::Look look;
    look.fontSize = sy(customers_style::valueSize);
    look.underline = true;
    auto *value = new Hidephonenumber(
        number, m_deps.masking ? m_deps.masking() : HidePhoneNumberOptions{}, look);
    value->setObjectName(QStringLiteral("CustomerInfoPhone"));
    const QString name = m_customer->name;
    // The filter belongs to value through its parent, so the result of new is not kept. The number
    // is captured as stored, independent of how it is displayed.
    new InformationTap(value, [this, number, name] {
        CustomerCall::place(m_deps.shell.get(), this, number, name);
    });
    return value;
}

} // namespace zara::customers
