// The address state machine over the real address repository and the fake backend: the order of
// requests, the lists each state carries, failures per level and answers for an earlier choice.
#include "core/pickers/address_items_bloc.h"
#include "core/pickers_test_support.h"
#include "data/common/common_repository_impl.h"

using namespace zara;
using namespace zara::test;
using nlohmann::json;

namespace {

const QString kCountries = QStringLiteral("/apiv2/v2/address/get-countries");
const QString kProvinces = QStringLiteral("/apiv2/v2/address/get-provinces");
const QString kDistricts = QStringLiteral("/apiv2/v2/address/get-districts");
const QString kWards = QStringLiteral("/apiv2/v2/address/get-wards");

json listAnswer(json items)
{
    return {{"success", true}, {"data", std::move(items)}};
}

const QList<Country> kCountryList{{84, QStringLiteral("Việt Nam")}};
const QList<Province> kProvinceList{{1, QStringLiteral("Hà Nội")},
                                    {79, QStringLiteral("Hồ Chí Minh")}};

// Districts named after their province, so that an answer shows which choice it belongs to.
QList<District> districtsOf(int province)
{
    return {District{province * 10, QStringLiteral("D%1").arg(province), Province{}}};
}
QList<Ward> wardsOf(int district)
{
    return {Ward{district * 10, QStringLiteral("W%1").arg(district), District{}}};
}

template <typename T> json itemsJson(const QList<T> &items)
{
    json array = json::array();
    for (const auto &item : items)
        array.push_back(zara::toJson(item));
    return array;
}

// The query value of a request ("id_province=79" gives 79).
int queryId(const CapturedRequest &request)
{
    return request.rawQuery.split('=').value(1).toInt();
}

class AddressItemsBlocTest : public ReferenceDataTest
{
protected:
    void SetUp() override
    {
        ReferenceDataTest::SetUp();
        backend.on("GET", kCountries, FakeResponse::json(listAnswer(itemsJson(kCountryList))));
        backend.on("GET", kProvinces, FakeResponse::json(listAnswer(itemsJson(kProvinceList))));
        backend.on("GET", kDistricts, [this](const CapturedRequest &r) {
            return FakeResponse::json(listAnswer(itemsJson(districtsOf(queryId(r)))))
                .after(delays.value(queryId(r)));
        });
        backend.on("GET", kWards, [this](const CapturedRequest &r) {
            return FakeResponse::json(listAnswer(itemsJson(wardsOf(queryId(r)))))
                .after(delays.value(queryId(r)));
        });
        bloc = std::make_unique<AddressItemsBloc>(
            std::make_shared<CommonRepositoryImpl>(http, serverAddress()));
        recorder = std::make_unique<StateRecorder<AddressItemsBloc>>(*bloc);
    }

    // Sends the event and waits until `count` more states were emitted.
    void send(AddressItemsEvent event, std::size_t count = 2)
    {
        const std::size_t before = recorder->states.size();
        bloc->add(std::move(event));
        ASSERT_TRUE(recorder->waitFor(before + count));
    }

    const AddressItemsState &last() const { return recorder->states.back(); }

    QMap<int, int> delays; // answer delay in ms per requested id
    std::unique_ptr<AddressItemsBloc> bloc;
    std::unique_ptr<StateRecorder<AddressItemsBloc>> recorder;
};

} // namespace

TEST_F(AddressItemsBlocTest, LevelsLoadInTurnAndAnotherChoiceEmptiesTheLevelsBelow)
{
    send(GetAddressItemsEvent{});
    EXPECT_EQ(recorder->states[0], AddressItemsState(AddressItemsLoading{}));
    EXPECT_EQ(last(), AddressItemsState(AddressItemsLoaded{{kCountryList, kProvinceList, {}, {}}}));
    ASSERT_EQ(backend.requests().size(), 2);
    EXPECT_EQ(backend.requests()[0].path, kCountries) << "countries first, then provinces";
    EXPECT_EQ(backend.requests()[1].path, kProvinces);

    send(GetDistrictItemsEvent{79});
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("id_province=79"));
    send(GetWardItemsEvent{790});
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("id_district=790"));
    EXPECT_EQ(recorder->states.end()[-2], AddressItemsState(AddressItemsLoading{
                                              {kCountryList, kProvinceList, districtsOf(79), {}}}));
    EXPECT_EQ(last(), AddressItemsState(AddressItemsLoaded{
                          {kCountryList, kProvinceList, districtsOf(79), wardsOf(790)}}));

    // Another province while wards are shown: districts and wards are gone at once.
    send(GetDistrictItemsEvent{1});
    EXPECT_EQ(recorder->states.end()[-2],
              AddressItemsState(AddressItemsLoading{{kCountryList, kProvinceList, {}, {}}}));
    EXPECT_EQ(last(), AddressItemsState(
                          AddressItemsLoaded{{kCountryList, kProvinceList, districtsOf(1), {}}}));

    // Leaving the screen keeps the first two levels without asking anything.
    send(GetWardItemsEvent{10});
    const auto requests = backend.requests().size();
    send(RefreshAddressItemsEvent{}, 1);
    EXPECT_EQ(last(), AddressItemsState(AddressItemsLoaded{{kCountryList, kProvinceList, {}, {}}}));
    spin();
    EXPECT_EQ(backend.requests().size(), requests);
}

TEST_F(AddressItemsBlocTest, AFailedLevelIsEmptiedWithTheLevelsBelowIt)
{
    send(GetAddressItemsEvent{});
    send(GetDistrictItemsEvent{79});
    send(GetWardItemsEvent{790});

    backend.on("GET", kWards, FakeResponse::json({{"message", "down"}}, 500));
    send(GetWardItemsEvent{791});
    EXPECT_EQ(last(), AddressItemsState(
                          AddressItemsError{{kCountryList, kProvinceList, districtsOf(79), {}}}));

    backend.on("GET", kDistricts, FakeResponse::json({{"success", true}})); // no data list
    send(GetDistrictItemsEvent{1});
    EXPECT_EQ(last(), AddressItemsState(AddressItemsError{{kCountryList, kProvinceList, {}, {}}}));

    // The first level keeps what it had; a failing country list skips the province request.
    backend.on("GET", kCountries, FakeResponse::json({{"code", "X"}}, 502));
    backend.clearRequests();
    send(GetAddressItemsEvent{});
    EXPECT_EQ(last(), AddressItemsState(AddressItemsError{{kCountryList, kProvinceList, {}, {}}}));
    spin();
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.requests()[0].path, kCountries);

    backend.on("GET", kCountries, FakeResponse::json(listAnswer(itemsJson(kCountryList))));
    backend.on("GET", kProvinces, FakeResponse::json(listAnswer({{{"id_province", "x"}}})));
    send(GetAddressItemsEvent{});
    EXPECT_EQ(last(), AddressItemsState(AddressItemsError{{kCountryList, kProvinceList, {}, {}}}));
}

TEST_F(AddressItemsBlocTest, AnswersForAnEarlierChoiceAreDropped)
{
    send(GetAddressItemsEvent{});

    // The first province's districts answer after the second province's.
    delays[1] = 400;
    bloc->add(GetDistrictItemsEvent{1});
    bloc->add(GetDistrictItemsEvent{79});
    ASSERT_TRUE(backend.waitForRequests(4));
    ASSERT_TRUE(waitUntil([&] {
        return last() == AddressItemsState(AddressItemsLoaded{
                             {kCountryList, kProvinceList, districtsOf(79), {}}});
    }));
    ASSERT_TRUE(backend.waitUntilAnswered());
    spin(50); // the first province's answer arrived; it is dropped
    EXPECT_EQ(last(), AddressItemsState(
                          AddressItemsLoaded{{kCountryList, kProvinceList, districtsOf(79), {}}}));

    // A slow ward answer that arrives after the pickers were left is dropped too.
    delays[790] = 300;
    bloc->add(GetWardItemsEvent{790});
    ASSERT_TRUE(backend.waitForRequests(5));
    send(RefreshAddressItemsEvent{}, 1);
    ASSERT_TRUE(backend.waitUntilAnswered());
    spin(50); // the ward answer arrived; it is dropped
    EXPECT_EQ(last(), AddressItemsState(AddressItemsLoaded{{kCountryList, kProvinceList, {}, {}}}));
}
