#include "calling/screens/call_screen_factory.h"

#include "calling/localization/calling_texts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zara::calling {

QWidget *createCallScreen(std::shared_ptr<SipUaCall> call, CallSessionBloc &session,
                          WebRtcCallProcessingPorts ports, QWidget *parent)
{
    if (!ports.makeInCallKeypad)
        ports.makeInCallKeypad = &createInCallKeypad;
    if (!ports.makeReferKeypad)
        ports.makeReferKeypad = &createReferKeypad;
    if (!ports.makeCustomerPanel)
        ports.makeCustomerPanel = &createCustomerPanel;
    return new WebRtcCallProcessing(std::move(call), session, std::move(ports), parent);
}

QWidget *createInCallKeypad(std::function<void(const QString &)> onText, bool)
{
    auto *pad = new QWidget;
    pad->setObjectName(QStringLiteral("inCallKeypad"));
    auto *column = new QVBoxLayout(pad);
    auto *field = new QLineEdit;
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignCenter);
    column->addWidget(field);
    auto *grid = new QGridLayout;
    column->addLayout(grid);
    const QString keys = QStringLiteral("123456789*0#");
    for (int i = 0; i < keys.size(); ++i) {
        auto *key = new QPushButton(keys.mid(i, 1));
        key->setObjectName(QStringLiteral("key_") + keys.mid(i, 1));
        QObject::connect(key, &QPushButton::clicked, pad, [field, onText, k = keys.mid(i, 1)] {
            field->setText(field->text() + k);
            onText(field->text());
        });
        grid->addWidget(key, i / 3, i % 3);
    }
    auto *erase = new QPushButton(QStringLiteral("⌫"));
    erase->setObjectName(QStringLiteral("key_delete"));
    QObject::connect(erase, &QPushButton::clicked, pad, [field, onText] {
        if (field->text().isEmpty())
            return;
        field->setText(field->text().chopped(1));
        onText(field->text());
    });
    grid->addWidget(erase, 4, 2);
    return pad;
}

QWidget *createReferKeypad(std::function<void(const QString &)> onSubmit, bool vietnamese)
{
    auto *pad = new QWidget;
    pad->setObjectName(QStringLiteral("referKeypad"));
    auto *column = new QVBoxLayout(pad);
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("referTarget"));
    column->addWidget(field);
    auto *transfer = new QPushButton(CallingTexts::of(vietnamese).text(CallingText::callTransfer));
    transfer->setObjectName(QStringLiteral("referSubmit"));
    transfer->setEnabled(false);
    QObject::connect(field, &QLineEdit::textChanged, transfer,
                     [transfer](const QString &t) { transfer->setEnabled(!t.isEmpty()); });
    QObject::connect(transfer, &QPushButton::clicked, pad,
                     [field, onSubmit] { onSubmit(field->text()); });
    column->addWidget(transfer);
    return pad;
}

QWidget *createCustomerPanel(const CustomerData &data, const QString &phone, bool vietnamese)
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("customerPanel"));
    auto *column = new QVBoxLayout(panel);
    column->addWidget(
        new QLabel(CallingTexts::of(vietnamese).text(CallingText::customerInformation)));
    const QString name = data.customer_info ? data.customer_info->name : QString();
    column->addWidget(new QLabel(name.isEmpty() ? phone : name));
    column->addStretch(1);
    return panel;
}

} // namespace zara::calling
