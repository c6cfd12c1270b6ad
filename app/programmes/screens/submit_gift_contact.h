#pragma once

#include "programmes/gifts/gift_campaign_model.h"
#include "programmes/screens/programme_screens_deps.h"

#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace zara::programmes {

class CheckboxCustomGroup;
class ProgrammeTexts;
class SignaturePad;

// "Quà tặng khách hàng" / "Gift for customers": a signed gift handover for one campaign. The
// customer (a 10-character phone fills the other fields with what is known of it, never emptying
// what was typed), the store (read-only when there is one), how many of each of its products
// within what it still has, the consultation and the customer's signature; "Thêm" / "Add" sends
// it once at a time. A success closes the form.
class SubmitGiftContact final : public QWidget
{
    Q_OBJECT

public:
    SubmitGiftContact(ProgrammeScreensDeps deps, QList<CampaignStore> stores, qint64 campaignId,
                      QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *phoneField() const { return m_phone; }
    QLineEdit *addressField() const { return m_address; }
    QLineEdit *emailField() const { return m_email; }
    // The drop-down with several stores; null with one.
    QComboBox *storePicker() const { return m_storePicker; }
    // The read-only store with one; null with several.
    QLineEdit *storeField() const { return m_storeField; }
    SignaturePad *signaturePad() const { return m_pad; }
    QToolButton *clearSignatureButton() const { return m_clearPad; }
    // The gift section's text instead of rows ("please select a store", "no data"), or null.
    QLabel *giftNotice() const { return m_giftNotice; }
    // The stepper of a product of the chosen store: minus, count, plus; null when not shown.
    QPushButton *minusButton(qint64 productId) const;
    QPushButton *plusButton(qint64 productId) const;
    QLabel *quantityLabel(qint64 productId) const;
    CheckboxCustomGroup *consultation() const { return m_consultation; }
    QPlainTextEdit *consultationText() const { return m_consultText; }
    QPushButton *submitButton() const { return m_submit; }
    bool isSubmitting() const { return m_submitting; }

    void chooseStore(int entry);
    void submit();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void renderGifts();
    void onPhoneChanged(const QString &text);
    QCoro::Task<> lookUp(QString phone);
    QCoro::Task<> send();
    void setSubmitting(bool submitting);
    void failure(const QString &text);

    ProgrammeScreensDeps m_deps;
    const ProgrammeTexts &m_texts;
    QList<CampaignStore> m_entries;
    qint64 m_campaignId;
    std::optional<StoreInfo> m_store;
    bool m_consulted = false;
    bool m_submitting = false;
    std::optional<qint64> m_organizationId;

    QLineEdit *m_name = nullptr;
    QLineEdit *m_phone = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_email = nullptr;
    QComboBox *m_storePicker = nullptr;
    QLineEdit *m_storeField = nullptr;
    SignaturePad *m_pad = nullptr;
    QToolButton *m_clearPad = nullptr;
    QVBoxLayout *m_gifts = nullptr;
    QLabel *m_giftNotice = nullptr;
    CheckboxCustomGroup *m_consultation = nullptr;
    QPlainTextEdit *m_consultText = nullptr;
    QPushButton *m_submit = nullptr;
};

} // namespace zara::programmes
