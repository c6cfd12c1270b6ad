// The new-customer form: its option lists, the required fields, the address cascade, the
// request it sends and what success and failure do.
#include "customer_screens_fixture.h"
#include "customers/screens/customer_creating.h"
#include "ui/buttons/box_button.h"
#include "ui/scaffold/pinned_sections.h"
#include "ui/ui_test_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

using namespace zara;
using namespace zara::customers;
using namespace zara::test;
using json = nlohmann::json;

namespace {

// Opening the form sends one GET to each of these paths, so the tests wait for five requests
// before relying on the lists. If the form starts asking for another list, it needs a path here,
// and the counts of five and six in the tests change with it.
const char *const kFormOptionPaths[] = {"/apiv2/customer/get-types", "/apiv2/customer/get-sources",
                                        "/apiv2/customer/get-creators",
                                        "/apiv2/customer/get-careers", "/apiv2/customer/cards"};

// Adds canned answers to the shared screen fixture and drives the form through its widgets.
// type(), choose() and tapCreate() each run the event loop before returning, so the next line of a
// test sees how the form reacted.
class CustomerCreatingTest : public CustomerScreensTest
{
protected:
    void SetUp() override
    {
        CustomerScreensTest::SetUp();
        // Each path answers with two entries, which is why the first test waits for a combo box
        // count of 2. The first name is cut from the path, so the lists differ from one another;
        // substr throws if a path has fewer than 17 characters.
        for (const char *path : kFormOptionPaths)
            backend.on("GET", path,
                       FakeResponse::json({{"data",
                                            {{{"id", 4}, {"name", std::string(path).substr(17)}},
                                             {{"id", 5}, {"name", "khác"}}}}}));
        // Written straight into the shell's lists without tell(), as no form is open to listen
        // yet.
        shell->lists.countries = {Country{84, QStringLiteral("Việt Nam")}};
        shell->lists.provinces = {Province{1, QStringLiteral("Hà Nội")},
                                  Province{79, QStringLiteral("TP. Hồ Chí Minh")}};
        // Keys are the parent's id: province 79 leads to district 760, and that to ward 26734.
        // Province 1 gets a district but no wards, so switching to it must leave the ward list
        // empty.
        shell->districtsOf[79] = {District{760, QStringLiteral("Quận 1")}};
        shell->districtsOf[1] = {District{1, QStringLiteral("Ba Đình")}};
        shell->wardsOf[760] = {Ward{26734, QStringLiteral("Bến Nghé")}};
    }

    CustomerCreating *openForm(CustomerCreating::Options options = {})
    {
        auto *form = new CustomerCreating(deps(), std::move(options));
        open(form);
        spin(60);
        return form;
    }

    // A field has either a one-line input() or a multi-line area(), and the keys go to whichever
    // exists. ASSERT_* returns from the function it stands in, so the helper must return void, and
    // a failure here doesn't stop the calling test.
    static void type(NormalTextField *field, const QString &text)
    {
        ASSERT_NE(field, nullptr);
        if (field->input())
            keyClicks(field->input(), text);
        else
            keyClicks(field->area(), text);
        spin(10);
    }

    static void choose(NormalTextField *field, const QString &name)
    {
        ASSERT_NE(field, nullptr);
        QComboBox *combo = field->comboBox();
        ASSERT_NE(combo, nullptr);
        const int index = combo->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        combo->setCurrentIndex(index);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is sent by hand to make this count as one.
        Q_EMIT combo->activated(index);
        spin(20);
    }

    void tapCreate(CustomerCreating *form)
    {
        click(form->createButton());
        // Kept well below the 200 ms delay of the failing create answer, so that the loading state
        // can still be seen after a tap.
        spin(40);
    }
};

} // namespace

TEST_F(CustomerCreatingTest, LoadsItsOptionListsAndMarksAndScrollsToAMissingRequiredField)
{
    CustomerCreating *form = openForm();
    ASSERT_TRUE(backend.waitForRequests(5)) << "the option lists load when nothing loaded them";
    ASSERT_TRUE(waitUntil([&] {
        NormalTextField *types = form->field(QStringLiteral("Loại khách hàng"));
        return types && types->comboBox()->count() == 2;
    }));
    // Opening the form asks the shell once to retry address lists that failed earlier.
    EXPECT_EQ(shell->addressRetries, 1);
    saveScreenshot(&window, QStringLiteral("customer_creating"));

    // Drops the five list requests, so that the empty check at the end speaks only of what the
    // taps send.
    backend.clearRequests();
    tapCreate(form);
    EXPECT_EQ(takeToast(), QStringList{"Vui lòng điền đầy đủ vào các mục bắt buộc!"});
    EXPECT_TRUE(form->isValidating());
    EXPECT_EQ(form->nameField()->frameColor(), form->mainPhoneField()->frameColor());
    EXPECT_NE(form->nameField()->frameColor(), form->field(QStringLiteral("Công ty"))->frameColor())
        << "both required fields show the error look";
    spin(400);
    // Measured against the viewport, not the content, so the value tells where the field stands on
    // screen after scrolling. With a target of 76 and a tolerance of 40, a top between 36 and 116
    // passes.
    const int nameTop = form->nameField()->mapTo(form->sections()->viewport(), QPoint()).y();
    EXPECT_NEAR(nameTop, 76.0 * 932 / 932, 40) << "the name field comes into view";

    // A name but no main phone: the phone field's turn.
    type(form->nameField(), QStringLiteral("   "));
    // Back to the top, so that a value above 0 later proves this second tap scrolled. The three
    // blanks typed above count as a filled name, because the form now moves on to the phone field.
    form->sections()->verticalScrollBar()->setValue(0);
    tapCreate(form);
    takeToast();
    spin(400);
    EXPECT_GT(form->sections()->verticalScrollBar()->value(), 0);
    const int phoneTop = form->mainPhoneField()->mapTo(form->sections()->viewport(), QPoint()).y();
    EXPECT_NEAR(phoneTop, 76, 40);
    EXPECT_TRUE(backend.requests().isEmpty()) << "nothing is sent";
}

TEST_F(CustomerCreatingTest, ProvinceLoadsItsDistrictsAndADistrictItsWards)
{
    CustomerCreating *form = openForm();
    EXPECT_EQ(form->field(QStringLiteral("Quận/Huyện")), nullptr) << "hidden while empty";
    // The recording shell answers within the call, so the district picker can be looked up as soon
    // as the form has rebuilt itself.
    choose(form->field(QStringLiteral("Tỉnh/Thành phố")), QStringLiteral("TP. Hồ Chí Minh"));
    EXPECT_EQ(shell->districtLoads, QList<int>{79});
    spin(40);
    choose(form->field(QStringLiteral("Quận/Huyện")), QStringLiteral("Quận 1"));
    EXPECT_EQ(shell->wardLoads, QList<int>{760});
    spin(40);
    choose(form->field(QStringLiteral("Phường/Xã")), QStringLiteral("Bến Nghé"));
    EXPECT_EQ(form->entity().idWard, 26734);

    // Another province: no district and no ward, the ward picker gone until its list comes.
    choose(form->field(QStringLiteral("Tỉnh/Thành phố")), QStringLiteral("Hà Nội"));
    spin(40);
    EXPECT_EQ(form->entity().idProvince, 1);
    EXPECT_EQ(form->entity().idDistrict, std::nullopt);
    EXPECT_EQ(form->entity().idWard, std::nullopt);
    EXPECT_EQ(form->field(QStringLiteral("Phường/Xã")), nullptr);
    ASSERT_NE(form->field(QStringLiteral("Quận/Huyện")), nullptr);
    // Hà Nội has its own district, Ba Đình, so the picker is back, but with index -1: the new list
    // must not select an entry by itself.
    EXPECT_EQ(form->field(QStringLiteral("Quận/Huyện"))->comboBox()->currentIndex(), -1);

    // The counter also holds clears made earlier in the test, so only the difference of one
    // belongs to the form's destruction.
    const int cleared = shell->cleared;
    delete form;
    EXPECT_EQ(shell->cleared, cleared + 1) << "the dependent lists go with the form";
}

TEST_F(CustomerCreatingTest, SendsThe22KeysAndHandsTheCreatedCustomerToTheOpener)
{
    std::vector<Customer> created;
    CustomerCreating *form =
        openForm({true, [&](const Customer &c) { created.push_back(c); }, nullptr});
    ASSERT_TRUE(backend.waitForRequests(5));
    // The 200 ms delay keeps the first request running while the button is checked and tapped a
    // second time.
    backend.on("POST", "/apiv2/v2/customer/create",
               FakeResponse::json({{"code", "ERR"}}, 500).after(200));
    const size_t routes = navigator->routes().size();
    type(form->nameField(), QStringLiteral("A"));
    type(form->mainPhoneField(), QStringLiteral("0901"));
    tapCreate(form);
    EXPECT_TRUE(form->createButton()->options().loading) << "no second request while one runs";
    tapCreate(form);
    // Five list requests and one create make 6. Had the second tap sent another, the count would
    // reach 7 and this wait would fail. Waiting for the state to leave loading as well ensures the
    // failure has been handled.
    ASSERT_TRUE(waitUntil([&] {
        return backend.requests().size() == 6 &&
               !std::holds_alternative<AddCustomerLoading>(bloc->state());
    }));
    EXPECT_EQ(takeToast(), QStringList{"Không thể thực hiện!"});
    EXPECT_FALSE(form->createButton()->options().loading);
    EXPECT_EQ(navigator->routes().size(), routes) << "the form stays with its values";

    // Registering the same path again replaces the failing answer. Nothing is typed anew, so "A"
    // and "0901" in the next body show that the form kept its values.
    backend.on("POST", "/apiv2/v2/customer/create",
               FakeResponse::json({{"data", customerJson(30)}}));
    tapCreate(form);
    ASSERT_TRUE(waitUntil([&] { return !created.empty(); }));
    const json body = backend.lastRequest().json();
    // Untouched fields are sent too, as an empty string or null depending on the field, so the
    // number of keys stays at 22 however little is filled in.
    EXPECT_EQ(body.size(), 22u);
    EXPECT_EQ(body.at("full_name"), "A");
    EXPECT_EQ(body.at("phone_1"), "0901");
    EXPECT_EQ(body.at("email_name"), "");
    EXPECT_TRUE(body.at("id_province").is_null());
    EXPECT_TRUE(body.at("gender").is_null());
    EXPECT_EQ(takeToast(), QStringList{"Khách hàng A đã được tạo."});
    EXPECT_EQ(created.front().id, 30);
    // routes was counted with the form on top, so one fewer means the form closed itself after
    // success.
    ASSERT_TRUE(waitUntil([&] { return navigator->routes().size() == routes - 1; }));
}
