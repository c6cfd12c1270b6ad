// The signed handover over its real repository and the fake backend: the multipart body part by
// part, how answers read, and failures; and the chosen quantities kept in first-raised order.
#include "platform/http/http_client.h"
#include "platform/http/http_error.h"
#include "programmes/handover/create_information_gift_repository.h"
#include "programmes/handover/product_quantity_bloc.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/multipart_parts.h"
#include "support/state_recorder.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::programmes;
using namespace zara::test;
using nlohmann::json;

namespace {

// Sends a signed gift handover through the real HTTP client and repository to a local fake
// backend, and checks both the multipart body that arrives and the way answers come back. A test
// sets the answer for this path first, then calls send, then looks at the captured request or the
// returned model. The quantity test at the end needs no network: it adds events to a
// ProductQuantityBloc and watches its states.
const QString kHandoverPath =
    QStringLiteral("/apiv2/promotion-campaign/create-campaign-customer-product");

// Leaves the second and third phone, the consulted flag and the signature unset, so the request
// shows what is sent for each of them. The spaces around the name are expected in the body
// unchanged, so nothing on the way may trim it.
handover::CreateInformationGift sampleGift()
{
    handover::CreateInformationGift gift;
    gift.idPromotionCampaign = 3;
    gift.idOrganization = 9;
    gift.customerName = QStringLiteral("  Minh ");
    gift.phone1 = QStringLiteral("0901234567");
    gift.address = QStringLiteral("HCM");
    gift.email = QStringLiteral("m@example.test");
    gift.idStore = 7;
    gift.reasonRefuseConsultation = QStringLiteral("bận");
    // Each pair is a product id and its quantity: two of product 12 and one of product 15.
    gift.idProducts = {{12, 2}, {15, 1}};
    return gift;
}

class HandoverTest : public ::testing::Test
{
protected:
    HandoverTest()
    {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        // The base address comes from a callback that captures the fixture, so the repository must
        // not be used after the fixture is gone.
        repository = std::make_shared<CreateInformationGiftRepositoryImp>(
            http, ApiBaseUrl([this]() -> std::optional<QString> { return backend.address(); }));
    }

    // Blocks until the asynchronous call ends. A failure leaves here as an exception, which the
    // failure test relies on.
    CreateInformationGiftModel send(handover::CreateInformationGift gift)
    {
        return await(repository->createInformation(std::move(gift)));
    }

    // Members are destroyed in reverse order, so the fixture lets go of the repository and client
    // before the backend they talk to goes away.
    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<CreateInformationGiftRepository> repository;
};

} // namespace

TEST_F(HandoverTest, SendsTwelveTextPartsInOrderAndTheSignatureLast)
{
    backend.on("POST", kHandoverPath, FakeResponse::json({{"success", true}}));
    // Compared as a whole list below, so a missing, additional or reordered part fails the test.
    // The empty phone parts must be present too.
    const QList<QByteArray> textParts = {"id_promotion_campaign",
                                         "id_organization",
                                         "customer_name",
                                         "phone_1",
                                         "phone_2",
                                         "phone_3",
                                         "address",
                                         "email",
                                         "id_store",
                                         "is_consulted",
                                         "reason_refuse_consultation",
                                         "id_products"};

    EXPECT_TRUE(send(sampleGift()).success);
    CapturedRequest request = backend.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, kHandoverPath);
    EXPECT_TRUE(request.rawQuery.isEmpty());
    QList<FormPart> parts = formParts(request);
    EXPECT_EQ(partNames(parts), textParts) << "no file part without a signature";
    EXPECT_EQ(partValue(parts, "id_promotion_campaign"), "3");
    EXPECT_EQ(partValue(parts, "id_organization"), "9");
    EXPECT_EQ(partValue(parts, "customer_name"), "  Minh ");
    EXPECT_EQ(partValue(parts, "phone_2"), "");
    EXPECT_EQ(partValue(parts, "phone_3"), "");
    EXPECT_EQ(partValue(parts, "id_store"), "7");
    EXPECT_EQ(partValue(parts, "is_consulted"), "false");
    EXPECT_EQ(partValue(parts, "reason_refuse_consultation"), "bận");
    // The products travel as one text part holding a JSON array in the order they were given, not
    // as one part per product.
    EXPECT_EQ(partValue(parts, "id_products"),
              R"([{"id_product":12,"quantity":2},{"id_product":15,"quantity":1}])");
    for (const FormPart &part : parts)
        EXPECT_FALSE(part.fileName) << part.name.constData();

    auto signed_ = sampleGift();
    signed_.isConsulted = true;
    signed_.idProducts = {{7, 3}};
    // The length is explicit: 8 bytes up to the second newline plus 6 for "-bytes" make 14. The
    // bytes include a line break and values that are not text, and must arrive unchanged.
    signed_.image = QByteArray("\x89PNG\r\n\x1a\n-bytes", 14);
    send(signed_);
    parts = formParts(backend.lastRequest());
    // Twelve text parts plus the file make 13. The assertion stops the test before last() is
    // called on a list that may be empty.
    ASSERT_EQ(parts.size(), 13);
    EXPECT_EQ(partNames(parts).mid(0, 12), textParts);
    EXPECT_EQ(partValue(parts, "is_consulted"), "true");
    EXPECT_EQ(partValue(parts, "id_products"), R"([{"id_product":7,"quantity":3}])");
    const FormPart &file = parts.last();
    EXPECT_EQ(file.name, "image");
    EXPECT_EQ(file.fileName, QByteArray("signature.png"));
    EXPECT_EQ(file.contentType, "application/octet-stream");
    EXPECT_EQ(file.body, *signed_.image);
}

TEST_F(HandoverTest, ReadsAnswersAndPassesFailuresOn)
{
    // With no success key the answer counts as not successful, the opposite of the default that
    // store lists use.
    backend.on("POST", kHandoverPath, FakeResponse::json(json::object()));
    const auto empty = send(sampleGift());
    EXPECT_FALSE(empty.success);
    EXPECT_TRUE(empty.errors.isEmpty());
    EXPECT_FALSE(empty.data);

    // The id is cut from 5.9 to 5. A missing store stays absent, a missing product list is empty,
    // and a creator with just an id gets an empty avatar.
    backend.on(
        "POST", kHandoverPath,
        FakeResponse::json({{"success", true}, {"data", {{"id", 5.9}, {"creator", {{"id", 1}}}}}}));
    const auto stored = send(sampleGift());
    ASSERT_TRUE(stored.data);
    EXPECT_EQ(stored.data->id, 5);
    EXPECT_FALSE(stored.data->store);
    EXPECT_TRUE(stored.data->products.isEmpty());
    EXPECT_EQ(stored.data->creator->avatar, "");

    // A refusal in the body is an ordinary answer, not an exception. The errors may mix kinds: the
    // text and the number both count.
    backend.on("POST", kHandoverPath,
               FakeResponse::json({{"success", false}, {"errors", {"Hết quà", 3}}}));
    const auto refused = send(sampleGift());
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.errors.size(), 2);

    // Bodies that cannot be read as the model: text for a creation time, null in place of the
    // object, and text in place of the error list. The first fails although it says success.
    const FakeResponse failures[] = {
        FakeResponse::json({{"success", true}, {"data", {{"created_at", "yesterday"}}}}),
        FakeResponse::json(nullptr),
        FakeResponse::json({{"errors", "none"}}),
    };
    for (const FakeResponse &answer : failures) {
        backend.on("POST", kHandoverPath, answer);
        EXPECT_ANY_THROW(send(sampleGift()));
    }
    // Registering the same path again replaces the previous answer. Here the status itself is the
    // failure, and the body must stay reachable through the error.
    backend.on("POST", kHandoverPath, FakeResponse::json({{"message", "Hết hạn"}}, 422));
    try {
        send(sampleGift());
        // Without this line a send that returned normally would let the test pass.
        ADD_FAILURE() << "a refused status passes as an answer";
    } catch (const HttpError &error) {
        ASSERT_TRUE(error.response());
        EXPECT_EQ(error.response()->data.at("message"), "Hết hạn");
    }
}

TEST(ProductQuantityBlocTest, KeepsQuantitiesWithinTheirLimitsInFirstRaisedOrder)
{
    // The recorder is attached before the first event, so states[0] is the first state the events
    // cause.
    ProductQuantityBloc bloc;
    StateRecorder<ProductQuantityBloc> states(bloc);
    const auto entries = [&] { return quantityFieldsOf(bloc.state()).quantities.entries(); };
    using Entries = QList<std::pair<qint64, qint64>>;

    // Increment carries the product id and its limit. Product 15 goes to 1, stays there on its
    // second increment, drops to 0 and stays at 0; product 12 goes 1, 2, 2. Product 20 has limit 0
    // and gets no entry. The result is {15, 0}, {12, 2}: an entry that falls to 0 keeps its place.
    bloc.add(Increment{15, 1});
    bloc.add(Increment{12, 2});
    bloc.add(Increment{12, 2});
    bloc.add(Increment{12, 2}); // at its limit
    bloc.add(Increment{20, 0}); // nothing left of it
    bloc.add(Increment{15, 1});
    bloc.add(Decrement{15});
    bloc.add(Decrement{15}); // already 0
    ASSERT_TRUE(waitUntil([&] { return entries() == Entries{{15, 0}, {12, 2}}; }));
    ASSERT_TRUE(std::holds_alternative<ProductQuantityLoaded>(bloc.state()));
    EXPECT_FALSE(quantityFieldsOf(bloc.state()).isLoading);
    EXPECT_TRUE(std::holds_alternative<ProductQuantityLoading>(states.states[0]));
    EXPECT_TRUE(quantityFieldsOf(states.states[0]).isLoading);

    bloc.add(Reset{});
    ASSERT_TRUE(waitUntil([&] { return entries().isEmpty(); }));
    EXPECT_TRUE(std::holds_alternative<ProductQuantityInitial>(bloc.state()));
    // Product 12 stood at 2 before the reset. Reaching 1 and not 3 shows that the old quantity is
    // gone.
    bloc.add(Increment{12, 5});
    ASSERT_TRUE(waitUntil([&] { return entries() == Entries{{12, 1}}; }));
}
