// The handover form over the real quantities, handover repository and the fake backend: the
// store choice, the steppers within what is left, the phone look-up, and the submission with its
// checks, its multipart body, its answers and its failures.
#include "programme_screens_fixture.h"
#include "programmes/screens/checkbox_custom_group.h"
#include "programmes/screens/signature_pad.h"
#include "programmes/screens/submit_gift_contact.h"
#include "stroke_input.h"
#include "support/multipart_parts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace zara;
using namespace zara::programmes;
using namespace zara::test;
using nlohmann::json;

namespace {

// The first count stores of a fixed pair, so count must be from 0 to 2. In store 7, products 12,
// 15 and 16 have 2, 1 and 0 left, which covers several steps, a single step and none; store 9 has
// only product 30, without a name.
QList<CampaignStore> handoverStores(int count)
{
    QList<CampaignStore> stores;
    const json all[] = {
        giftStore(7, "Quận 7",
                  {{{"id_product", 12}, {"product_name", "Bình"}, {"remain_quantity", 2}},
                   {{"id_product", 15}, {"product_name", "Áo"}, {"remain_quantity", 1}},
                   {{"id_product", 16}, {"product_name", "Hết"}, {"remain_quantity", 0}}}),
        giftStore(9, "Thủ Đức", {{{"id_product", 30}, {"remain_quantity", 4}}})};
    for (int i = 0; i < count; ++i)
        stores.append(fromJson<CampaignStore>(all[i]));
    return stores;
}

class SubmitGiftContactTest : public ProgrammeScreensTest
{
protected:
    // Opens the form for campaign 3, the id expected later in the submitted body. With one store
    // the tests submit without choosing any; with two they must call chooseStore first.
    SubmitGiftContact *open(int stores)
    {
        auto *form = push(new SubmitGiftContact(deps, handoverStores(stores), 3));
        spin(20);
        return form;
    }

    // A null button ends only this helper, not the calling test, because ASSERT_TRUE returns from
    // the function it stands in. Qt ignores click() on a disabled button, so a press there changes
    // nothing. The short spin lets the state change reach the widgets.
    void press(QPushButton *button)
    {
        ASSERT_TRUE(button);
        button->click();
        spin(10);
    }

    static void sign(SignaturePad *pad)
    {
        drawStroke(pad, {QPoint(30, 40), QPoint(120, 90), QPoint(200, 50)});
    }
};

} // namespace

// Opening the form must clear quantities that the shared bloc still holds: product 30 starts at 4
// and is gone before any store is chosen. Two stores give a picker and no fixed store field.
TEST_F(SubmitGiftContactTest, StepersStayWithinWhatIsLeftAndAStoreChangeResetsThem)
{
    deps.quantities->add(Increment{30, 4}); // left over from an earlier opening
    SubmitGiftContact *form = open(2);
    ASSERT_TRUE(form->storePicker());
    EXPECT_EQ(form->storeField(), nullptr);
    ASSERT_TRUE(form->giftNotice());
    EXPECT_EQ(form->giftNotice()->text(), "Vui lòng chọn cửa hàng");
    EXPECT_TRUE(quantityFieldsOf(deps.quantities->state()).quantities.isEmpty());

    // The argument is a position in the list, not a store id: 0 is store 7 and 1 is store 9.
    form->chooseStore(0);
    ASSERT_TRUE(form->plusButton(12));
    EXPECT_FALSE(form->minusButton(12)->isEnabled());
    EXPECT_FALSE(form->plusButton(16)->isEnabled()) << "nothing left of it";
    press(form->plusButton(12));
    press(form->plusButton(12));
    EXPECT_EQ(form->quantityLabel(12)->text(), "2");
    EXPECT_FALSE(form->plusButton(12)->isEnabled()) << "at what is left";
    EXPECT_TRUE(form->minusButton(12)->isEnabled());
    press(form->plusButton(15));
    EXPECT_FALSE(form->plusButton(15)->isEnabled());

    form->chooseStore(1);
    // The quantities are cleared through the bloc, so the test waits for its state before it looks
    // at the rows of the new store.
    ASSERT_TRUE(
        waitUntil([&] { return quantityFieldsOf(deps.quantities->state()).quantities.isEmpty(); }));
    ASSERT_TRUE(form->quantityLabel(30));
    EXPECT_EQ(form->quantityLabel(12), nullptr);
    EXPECT_EQ(form->quantityLabel(30)->text(), "0");
}

// The look-up starts when the phone reaches ten characters. The customer found has a name and an
// email but an empty address, so the typed email is replaced while the typed address stays.
TEST_F(SubmitGiftContactTest, ATenCharacterPhoneFillsOnlyWhatIsKnown)
{
    shell->customers.insert("0901234567", {"Nguyễn Lan", "", "lan@example.test"});
    shell->failing << "0999999999";
    SubmitGiftContact *form = open(1);
    form->addressField()->setText("Typed address");
    form->emailField()->setText("typed@example.test");

    form->phoneField()->setText("090123456");
    spin(20);
    EXPECT_TRUE(shell->asked.isEmpty()) << "nine characters ask nothing";
    form->phoneField()->setText("0901234567");
    ASSERT_TRUE(waitUntil([&] { return form->nameField()->text() == "Nguyễn Lan"; }));
    EXPECT_EQ(form->addressField()->text(), "Typed address") << "an empty value empties nothing";
    EXPECT_EQ(form->emailField()->text(), "lan@example.test");
    EXPECT_EQ(form->phoneField()->text(), "0901234567");

    // An eleventh digit and back asks again; a failed look-up changes nothing.
    form->phoneField()->setText("09012345678");
    form->phoneField()->setText("0901234567");
    // Checked without waiting, since the shell notes the phone as soon as it is called. The two
    // are the first look-up and the one after the eleventh digit was removed.
    EXPECT_EQ(shell->asked.count("0901234567"), 2);
    form->phoneField()->setText("0999999999");
    // A failed look-up leaves no change to wait for, so the test gives it a fixed time to arrive
    // before checking the name.
    spin(30);
    EXPECT_EQ(form->nameField()->text(), "Nguyễn Lan");
}

// The store is checked before the products. Raising product 12 and lowering it again brings it
// back to 0, which must count as nothing chosen. That no request was made shows both checks stop
// the submission on the device.
TEST_F(SubmitGiftContactTest, SubmitChecksStoreAndProductsBeforeSending)
{
    SubmitGiftContact *form = open(2);
    press(form->submitButton());
    EXPECT_TRUE(toastTexts().contains("Vui lòng chọn cửa hàng"));
    form->chooseStore(0);
    press(form->plusButton(12));
    press(form->minusButton(12));
    press(form->submitButton());
    EXPECT_TRUE(toastTexts().contains("Vui lòng chọn sản phẩm."));
    EXPECT_EQ(requestsTo(kHandoverPath), 0);
}

TEST_F(SubmitGiftContactTest, SendsTheHandoverWithTheSignatureAndClosesOnSuccess)
{
    // The delay of 150 ms keeps the answer away long enough to observe the submitting state: a
    // disabled button without text.
    backend.on("POST", kHandoverPath, FakeResponse::json({{"success", true}}).after(150));
    SubmitGiftContact *form = open(1);
    // Becomes null if the form is deleted on closing, so the wait below holds whether the form is
    // hidden or already gone.
    QPointer<SubmitGiftContact> alive(form);
    form->nameField()->setText(" Lan ");
    // Four characters start no look-up, so the name keeps its spaces and is expected in the body
    // untrimmed.
    form->phoneField()->setText("0901");
    form->consultation()->box(0)->click();
    form->consultationText()->setPlainText("Đã tư vấn");
    // Product 15 is pressed before 12, although 12 comes first in the store, so the body shows
    // that products are sent in the order they were chosen.
    press(form->plusButton(15));
    press(form->plusButton(12));
    press(form->plusButton(12));
    sign(form->signaturePad());

    press(form->submitButton());
    EXPECT_TRUE(form->isSubmitting());
    EXPECT_FALSE(form->submitButton()->isEnabled()) << "one submission at a time";
    EXPECT_EQ(form->submitButton()->text(), "");
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kHandoverPath) == 1; }));
    EXPECT_TRUE(toastTexts().contains("Thành công"));
    ASSERT_TRUE(waitUntil([&] { return !alive || !alive->isVisible(); }));

    const QList<FormPart> parts = formParts(backend.lastRequest());
    // Twelve fields and the signature file, which comes last; without a drawing there are twelve
    // parts.
    ASSERT_EQ(parts.size(), 13);
    EXPECT_EQ(partValue(parts, "id_promotion_campaign"), "3");
    EXPECT_EQ(partValue(parts, "id_organization"), "9");
    EXPECT_EQ(partValue(parts, "customer_name"), " Lan ");
    EXPECT_EQ(partValue(parts, "id_store"), "7");
    EXPECT_EQ(partValue(parts, "is_consulted"), "true");
    EXPECT_EQ(partValue(parts, "reason_refuse_consultation"), "Đã tư vấn");
    EXPECT_EQ(partValue(parts, "id_products"),
              R"([{"id_product":15,"quantity":1},{"id_product":12,"quantity":2}])");
    EXPECT_EQ(parts.last().fileName, QByteArray("signature.png"));
    EXPECT_TRUE(parts.last().body.startsWith("\x89PNG"));
}

// Each failure must leave the name and the quantity as they were and let the same form be
// submitted again, so all cases run on one form.
TEST_F(SubmitGiftContactTest, RefusalsAndFailuresKeepTheFormWithATellingToast)
{
    SubmitGiftContact *form = open(1);
    form->nameField()->setText("Lan");
    press(form->plusButton(12));
    struct Case
    {
        const char *name;
        FakeResponse answer;
        QString toast;
    };
    // An answer with errors is shown as a bracketed list, which is why a refusal without errors
    // reads "[]". The 422 answer shows its message after the prefix "Lỗi: ".
    const Case cases[] = {
        {"refused without errors", FakeResponse::json({{"success", false}}), "[]"},
        {"refused", FakeResponse::json({{"errors", {"Hết quà", "Sai"}}}), "[Hết quà, Sai]"},
        {"server message", FakeResponse::json({{"message", "Hết hạn"}}, 422), "Lỗi: Hết hạn"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Registered again for each case, before the press that uses it.
        backend.on("POST", kHandoverPath, c.answer);
        press(form->submitButton());
        EXPECT_TRUE(toastTexts().contains(c.toast));
        // The next case presses the same button, which is disabled during a submission, so the
        // loop waits for the current one to end.
        ASSERT_TRUE(waitUntil([&] { return !form->isSubmitting(); }));
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->nameField()->text(), "Lan");
        EXPECT_EQ(form->quantityLabel(12)->text(), "1");
    }
    // Nothing drawn: no file part; no consultation answered: "false".
    const QList<FormPart> parts = formParts(backend.lastRequest());
    EXPECT_EQ(parts.size(), 12);
    EXPECT_EQ(partValue(parts, "is_consulted"), "false");
}
