// The preloads state machine over the real repository and the fake HTTPS backend: the preload's
// state sequences on success and on each failure, do-not-disturb and forwarding changes (also
// overlapping), presets, the stored copy, and clearing at logout.
#include "core/preloads/preloads_bloc.h"
#include "data/common/my_handler.h"
#include "data/errors/network_exception.h"
#include "data/errors/unknown_exception.h"
#include "data/preloads_fixture.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_connectivity_checker.h"
#include "support/state_recorder.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;
using nlohmann::json;

namespace {

// The tests read and seed the stored copy directly, so this has to equal the key the state machine
// itself uses.
const QString kKey = QStringLiteral("PreloadsBloc");

// Turns a state into a name through its position in the variant. Index 3, for example, gives
// "InformationLoaded", so the table must list the names in the order of the variant's
// alternatives.
QString kindOf(const PreloadsState &state)
{
    static const char *const names[] = {
        "PreloadsInitial",  "InformationLoading", "SipAccountLoaded", "InformationLoaded",
        "InformationError", "PresetLoading",      "PresetLoaded",     "PresetError",
        "DnDLoading",       "DnDLoaded",          "DnDError",         "ForwardLoading",
        "ForwardLoaded",    "ForwardError",       "DashboardLoading", "DashboardLoaded"};
    // This catches an alternative that was added or removed, but not two that changed places.
    // After reordering the variant, the table has to be reordered by hand.
    static_assert(std::size(names) == std::variant_size_v<PreloadsState>);
    return QString::fromLatin1(names[state.index()]);
}

CaughtError errorOf(const PreloadsState &state)
{
    // The generic lambda is compiled for each state type. Types with an error member give that
    // error; the others take the second branch and give an empty one, so a new error state needs
    // no change here.
    return std::visit(
        [](const auto &s) -> CaughtError {
            if constexpr (requires { s.error; })
                return s.error;
            else
                return {};
        },
        state);
}

QList<int> presetIds(const PreloadsValues &values)
{
    // The ids keep the order of the presets, so comparing the result with a list checks order as
    // well as content.
    QList<int> ids;
    for (const auto &preset : values.presets)
        ids << preset.id;
    return ids;
}

// A missing setting gives a marker text that equals neither "active" nor "deactive". The
// comparison then fails with a readable message instead of dereferencing an empty optional.
QString dndType(const PreloadsState &state)
{
    const auto &setting = preloadsValues(state).callSetting;
    return setting ? setting->dnd.type : QStringLiteral("<none>");
}

// A stored copy of a signed-in user: an account, presets [9] and a setting with DnD off.
json storedEntry()
{
    // Preset id 9 does not occur in the backend's answer, which has ids 1 and 2, so a test can
    // tell restored presets from loaded ones. The account is the same in both places; tests that
    // need to see it arrive empty it first.
    return {{"sip", sipAccountJson()},
            {"presets", {{{"id", 9}, {"name", "Cũ"}, {"count", 1}}}},
            {"callSetting", settingJson()}};
}

class PreloadsBlocTest : public ::testing::Test
{
protected:
    // The recorder starts following after construction, so the start state is not among the
    // recorded ones. The storage is shared by the blocs of a test, which lets a test seed it first
    // and then call this.
    std::unique_ptr<PreloadsBloc> make()
    {
        auto bloc = std::make_unique<PreloadsBloc>(f.repository, net, m_storage);
        m_recorder.follow(*bloc);
        return bloc;
    }

    // Sends the event and waits until the state machine reached a state of the given kind.
    void sendAndWait(PreloadsBloc &bloc, PreloadsEvent event, const QString &until)
    {
        // Remembering the count makes the wait insist on a new state. Without it, a refresh that
        // should end in "PresetLoaded" would count as finished at once when the previous one had
        // ended in that same kind.
        const qsizetype before = m_recorder.states.size();
        bloc.add(std::move(event));
        ASSERT_TRUE(waitUntil(
            [&] {
                // Only the newest state is looked at, so the awaited kind should be one the
                // machine comes to rest in. A kind it merely passes through could be gone before
                // the condition is checked again.
                return m_recorder.states.size() > before &&
                       kindOf(m_recorder.states.back()) == until;
            },
            10000))
            << "still in " << kindOf(bloc.state()).toStdString();
    }

    QStringList kinds() const
    {
        QStringList list;
        for (const auto &s : m_recorder.states)
            list << kindOf(s);
        return list;
    }

    std::shared_ptr<MemoryStateStorage> m_storage = std::make_shared<MemoryStateStorage>();
    PreloadsFixture f;
    std::shared_ptr<FakeConnectivityChecker> net = std::make_shared<FakeConnectivityChecker>(true);
    // One recorder serves the whole test and its states add up. Tests clear the list before a
    // phase whose exact sequence they compare.
    StateRecorder<PreloadsBloc> m_recorder;
};

} // namespace

TEST_F(PreloadsBlocTest, PreloadEmitsTheAccountFirstAndThenEverything)
{
    f.answerPreloads();
    auto bloc = make();
    sendAndWait(*bloc, GetInformationEvent{}, "InformationLoaded");

    // The loading state appears twice because the account is published as soon as it is known, and
    // the machine then goes back to loading for the remaining steps.
    EXPECT_EQ(kinds(), (QStringList{"InformationLoading", "SipAccountLoaded", "InformationLoading",
                                    "InformationLoaded"}));
    const SipAccount account = zara::fromJson<SipAccount>(sipAccountJson());
    EXPECT_EQ(preloadsValues(m_recorder.states[1]).sip, account);
    EXPECT_TRUE(preloadsValues(m_recorder.states[1]).presets.isEmpty()); // not loaded yet
    EXPECT_EQ(bloc->values().sip, account);
    EXPECT_EQ(presetIds(bloc->values()), (QList<int>{1, 2}));
    EXPECT_EQ(bloc->values().callSetting, zara::fromJson<Setting>(settingJson()));
    // The order matters as well as the set: account, token registration, presets, then setting,
    // one request each.
    EXPECT_EQ(f.paths(), (QStringList{path::sip, path::token, path::presets, path::setting}));

    // Written in the shape the telephony engines read back.
    const auto stored = m_storage->read(kKey);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->at("sip"), sipAccountJson());
    EXPECT_EQ(stored->at("presets").size(), 2u);
    EXPECT_EQ(stored->at("callSetting").at("dnd").at("type"), "deactive");
}

TEST_F(PreloadsBlocTest, PreloadFailureStopsAtItsStepAndKeepsTheValuesOfThatMoment)
{
    struct Case
    {
        const char *name;
        QByteArray method;
        QString failing;
        FakeResponse answer;
        QStringList kinds;
        // The stored account is emptied before each row, so an account present at the end can only
        // have come from this preload.
        bool keepsNewAccount;
        // Either "unknown", which selects the check for UnknownException, or the last part of a
        // network exception type's text, such as "moduleError".
        std::string error;
    };
    // Each row breaks a different one of the four requests. The last one succeeds as a request but
    // has a string where the setting object belongs, so it fails while being read, not in the
    // network layer.
    const Case cases[] = {
        {"account rejected: expired session",
         "GET",
         path::sip,
         FakeResponse::json({{"code", "X"}}, 401),
         {"InformationLoading", "InformationError"},
         false,
         "expiredToken"},
        {"token registration fails",
         "POST",
         path::token,
         FakeResponse::json({{"code", "X"}}, 500),
         {"InformationLoading", "SipAccountLoaded", "InformationLoading", "InformationError"},
         true,
         "moduleError"},
        {"presets fail",
         "GET",
         path::presets,
         FakeResponse::json({{"code", "X"}}, 503),
         {"InformationLoading", "SipAccountLoaded", "InformationLoading", "InformationError"},
         true,
         "moduleError"},
        {"setting unreadable",
         "GET",
         path::setting,
         FakeResponse::json(ok("not an object")),
         {"InformationLoading", "SipAccountLoaded", "InformationLoading", "InformationError"},
         true,
         "unknown"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_recorder.states.clear();
        json stored = storedEntry();
        stored["sip"] = json::object(); // no account before the preload
        m_storage->write(kKey, stored);
        // The good answers are registered again in each row, which undoes the failure of the
        // previous one. The failing answer has to come after them, because a later registration
        // for the same method and path replaces the earlier one.
        f.answerPreloads();
        f.backend.on(c.method, c.failing, c.answer);

        auto bloc = make();
        sendAndWait(*bloc, GetInformationEvent{}, "InformationError");
        EXPECT_EQ(kinds(), c.kinds);
        EXPECT_EQ(bloc->values().sip.has_value(), c.keepsNewAccount);
        // The restored presets stay even in the last row, where the presets request had already
        // succeeded with ids 1 and 2. Presets and setting are taken over together at the end, so a
        // failure in between leaves no mixture of old and new.
        EXPECT_EQ(presetIds(bloc->values()), (QList<int>{9}));
        EXPECT_TRUE(bloc->values().callSetting.has_value());

        const CaughtError error = errorOf(bloc->state());
        if (c.error == "unknown") {
            EXPECT_TRUE(error.as<UnknownException>().has_value());
        } else {
            const auto network = error.as<NetworkException>();
            ASSERT_TRUE(network.has_value());
            EXPECT_EQ(toText(network->type()).toStdString(), "NetworkExceptionType." + c.error);
        }
    }
}

TEST_F(PreloadsBlocTest, SettingThatTheServerNoLongerHasBecomesNoneAndChangesThenDoNothing)
{
    m_storage->write(kKey, storedEntry());
    f.answerPreloads();
    // The same envelope without data means different things for the two requests: no setting at
    // all here, an empty list for the presets below.
    f.backend.on("GET", path::setting, FakeResponse::json({{"success", true}}));
    f.backend.on("GET", path::presets, FakeResponse::json({{"success", true}}));
    auto bloc = make();
    // Makes sure there was a setting to begin with, so that its absence after the preload is a
    // real change.
    ASSERT_TRUE(bloc->values().callSetting.has_value());
    sendAndWait(*bloc, GetInformationEvent{}, "InformationLoaded");
    EXPECT_FALSE(bloc->values().callSetting.has_value());
    EXPECT_TRUE(bloc->values().presets.isEmpty()); // envelope without data: empty list

    f.backend.clearRequests();
    m_recorder.states.clear();
    // Both changes work on the held setting. With none held, they must neither emit a state nor
    // reach the backend.
    bloc->add(SetDnDEvent{true});
    bloc->add(SetForwardEvent{false, {}, QStringLiteral("101"), {}});
    // There is no state to wait for when nothing should happen, so the event loop is simply run
    // for a while before checking.
    spin(50);
    EXPECT_TRUE(m_recorder.states.empty());
    EXPECT_TRUE(f.backend.requests().isEmpty());
}

TEST_F(PreloadsBlocTest, DoNotDisturbShowsTheRequestAtOnceAndRollsBackOnFailure)
{
    m_storage->write(kKey, storedEntry());
    auto bloc = make();

    f.backend.on("POST", path::dnd,
                 FakeResponse::json(
                     ok({{"extension", "1001"}, {"type", "active"}, {"reasonType", "manual"}})));
    sendAndWait(*bloc, SetDnDEvent{true}, "DnDLoaded");
    EXPECT_EQ(kinds(), (QStringList{"DnDLoading", "DnDLoaded"}));
    EXPECT_EQ(dndType(m_recorder.states[0]), QStringLiteral("active"));
    // The provisional record is built from the request alone and has no extension. The extension
    // and the reason come with the server's answer.
    EXPECT_EQ(preloadsValues(m_recorder.states[0]).callSetting->dnd.extension,
              QString()); // provisional
    EXPECT_EQ(bloc->values().callSetting->dnd.reasonType, QStringLiteral("manual"));
    EXPECT_EQ(m_storage->read(kKey)->at("callSetting").at("dnd").at("type"), "active");

    // Switching off fails: the switch shows "off" at once and goes back to "on".
    m_recorder.states.clear();
    f.backend.on("POST", path::dnd, FakeResponse::json({{"code", "X"}}, 500));
    sendAndWait(*bloc, SetDnDEvent{false}, "DnDError");
    EXPECT_EQ(kinds(), (QStringList{"DnDLoading", "DnDError"}));
    EXPECT_EQ(dndType(m_recorder.states[0]), QStringLiteral("deactive"));
    // The rollback restores the whole earlier record. The reason "manual" is back too, which a
    // rollback that only switched the type would not give.
    EXPECT_EQ(bloc->values().callSetting->dnd.type, QStringLiteral("active"));
    EXPECT_EQ(bloc->values().callSetting->dnd.reasonType, QStringLiteral("manual"));
    EXPECT_EQ(f.backend.lastRequest().json(), (json{{"enable", 0}}));
}

TEST_F(PreloadsBlocTest, DoNotDisturbAnswerKeepsAForwardingChangeMadeMeanwhile)
{
    for (const bool dndFails : {false, true}) {
        SCOPED_TRACE(dndFails ? "do-not-disturb fails" : "do-not-disturb succeeds");
        m_recorder.states.clear();
        // Written again for each round, because the first round leaves forwarding to 101 in the
        // stored copy.
        m_storage->write(kKey, storedEntry());
        auto bloc = make();
        // The delay keeps this answer open until the forwarding change has finished, so the two
        // changes really overlap.
        f.backend.on("POST", path::dnd,
                     dndFails ? FakeResponse::json({{"code", "X"}}, 500).after(300)
                              : FakeResponse::json(ok({{"type", "active"}})).after(300));
        // The forwarding answer carries a do-not-disturb record of its own, which is ignored.
        f.backend.on("POST", path::forward,
                     FakeResponse::json(ok(settingJson("101", "stale-from-forward"))));

        bloc->add(SetDnDEvent{true});
        // This completes while the do-not-disturb request is still waiting, so the machine must
        // not queue one change behind the other.
        sendAndWait(*bloc, SetForwardEvent{false, {}, QStringLiteral("101"), {}}, "ForwardLoaded");
        EXPECT_EQ(bloc->values().callSetting->forwardAll, QStringLiteral("101"));
        // If the forwarding answer were taken over whole, the type would read "stale-from-forward"
        // here.
        EXPECT_EQ(bloc->values().callSetting->dnd.type, QStringLiteral("active")); // provisional

        ASSERT_TRUE(waitUntil([&] {
            const QString k = kindOf(bloc->state());
            return k == "DnDLoaded" || k == "DnDError";
        }));
        // The late answer may touch only the do-not-disturb part. Putting back the complete
        // setting from before the request would lose the forwarding to 101.
        EXPECT_EQ(bloc->values().callSetting->forwardAll, QStringLiteral("101"));
        // On failure the type goes back to "deactive" from the stored entry, and on success it
        // stays "active".
        EXPECT_EQ(bloc->values().callSetting->dnd.type,
                  dndFails ? QStringLiteral("deactive") : QStringLiteral("active"));
    }
}

TEST_F(PreloadsBlocTest, ForwardingTakesTheAnswerButKeepsTheHeldDoNotDisturb)
{
    m_storage->write(kKey, storedEntry());
    auto bloc = make();
    // A copy of the setting, needed because the held one changes with the next answer.
    const Setting before = *bloc->values().callSetting;

    f.backend.on("POST", path::forward, FakeResponse::json(ok(settingJson("101", "active"))));
    sendAndWait(*bloc, SetForwardEvent{true, QStringLiteral("0901"), QStringLiteral("101"), {}},
                "ForwardLoaded");
    EXPECT_EQ(kinds(), (QStringList{"ForwardLoading", "ForwardLoaded"}));
    EXPECT_EQ(preloadsValues(m_recorder.states[0]).callSetting, before); // not changed in advance
    EXPECT_EQ(bloc->values().callSetting->forwardAll, QStringLiteral("101"));
    // The answer says "active" while the held record is "deactive". The held one wins, since only
    // a do-not-disturb request may change it.
    EXPECT_EQ(bloc->values().callSetting->dnd, before.dnd);

    m_recorder.states.clear();
    // A success envelope without data counts as a failure for a forwarding change, because there
    // is no new setting to take over. The previous forwarding to 101 stays, although the event
    // asked for none.
    f.backend.on("POST", path::forward, FakeResponse::json({{"success", true}}));
    sendAndWait(*bloc, SetForwardEvent{false, {}, {}, {}}, "ForwardError");
    EXPECT_EQ(kinds(), (QStringList{"ForwardLoading", "ForwardError"}));
    EXPECT_EQ(bloc->values().callSetting->forwardAll, QStringLiteral("101"));
}

TEST_F(PreloadsBlocTest, PresetsRefreshOnlineReplaceOnRequestAndDashboardPulses)
{
    m_storage->write(kKey, storedEntry());
    auto bloc = make();

    // Offline, the refresh still runs through loading to loaded but sends nothing and keeps the
    // presets it has. Callers waiting for "PresetLoaded" are therefore released either way.
    net->connected = false;
    sendAndWait(*bloc, RefreshPresetsEvent{}, "PresetLoaded");
    EXPECT_EQ(kinds(), (QStringList{"PresetLoading", "PresetLoaded"}));
    EXPECT_EQ(presetIds(bloc->values()), (QList<int>{9}));
    EXPECT_TRUE(f.backend.requests().isEmpty());
    EXPECT_EQ(net->checks, 1);

    net->connected = true;
    f.backend.on("GET", path::presets, FakeResponse::json(ok(presetsJson())));
    sendAndWait(*bloc, RefreshPresetsEvent{}, "PresetLoaded");
    EXPECT_EQ(presetIds(bloc->values()), (QList<int>{1, 2}));

    f.backend.on("GET", path::presets, FakeResponse::json({{"code", "X"}}, 500));
    sendAndWait(*bloc, RefreshPresetsEvent{}, "PresetError");
    // A failed refresh leaves the list from the last successful one in place instead of emptying
    // it.
    EXPECT_EQ(presetIds(bloc->values()), (QList<int>{1, 2}));

    QList<Preset> mine{Preset{5, QStringLiteral("A"), 2}};
    sendAndWait(*bloc, SetPresetsEvent{mine}, "PresetLoaded");
    EXPECT_EQ(bloc->values().presets, mine);
    // The count is taken so that the repeated event can be shown to emit nothing: not even a
    // loading state may be added.
    const qsizetype count = m_recorder.states.size();
    bloc->add(SetPresetsEvent{mine}); // the same presets again change nothing
    spin(30);
    EXPECT_EQ(m_recorder.states.size(), count);

    m_recorder.states.clear();
    sendAndWait(*bloc, RefreshDashboardEvent{}, "DashboardLoaded");
    EXPECT_EQ(kinds(), (QStringList{"DashboardLoading", "DashboardLoaded"}));
    // The dashboard refresh only signals through its two states; the presets pass through it
    // unchanged.
    EXPECT_EQ(bloc->values().presets, mine);
}

TEST_F(PreloadsBlocTest, StoredCopyIsRestoredOnlyWhenEveryPartReads)
{
    struct Case
    {
        const char *name;
        std::optional<json> stored;
        QString kind;
        bool hasAccount;
    };
    // Each variant damages one part and leaves the others readable, so a row shows what that part
    // alone does to the whole entry. An empty account object is the exception: it is valid and
    // stands for no account.
    json emptySip = storedEntry();
    emptySip["sip"] = json::object();
    json numberPresets = storedEntry();
    numberPresets["presets"] = {1, 2};
    json textPresets = storedEntry();
    textPresets["presets"] = "x";
    json badSetting = storedEntry();
    badSetting["callSetting"]["fail_over_gsm"] = "1";
    json badSip = storedEntry();
    badSip["sip"] = "account";
    // In the row with the bad setting the account is perfectly readable, yet it is not restored.
    // One unreadable part discards the entire entry.
    const Case cases[] = {
        {"complete", storedEntry(), "InformationLoaded", true},
        {"empty account object", emptySip, "InformationLoaded", false},
        {"presets not objects", numberPresets, "PreloadsInitial", false},
        {"presets not a list", textPresets, "PreloadsInitial", false},
        {"setting of the wrong kind", badSetting, "PreloadsInitial", false},
        {"account not an object", badSip, "PreloadsInitial", false},
        {"nothing stored", std::nullopt, "PreloadsInitial", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for the last row: the bloc of the row before has written its start state, which
        // would otherwise be found here.
        m_storage->clear();
        if (c.stored)
            m_storage->write(kKey, *c.stored);
        auto bloc = make();
        EXPECT_EQ(kindOf(bloc->state()), c.kind);
        EXPECT_EQ(bloc->values().sip.has_value(), c.hasAccount);
        // The start state, restored or not, is written back at once.
        const auto written = m_storage->read(kKey);
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(written->at("sip").empty(), !c.hasAccount);
        // An entry that could not be read is replaced by empty parts at once, so the damaged copy
        // does not survive the start.
        if (c.kind == "PreloadsInitial")
            EXPECT_EQ(*written, (json{{"sip", json::object()},
                                      {"presets", json::array()},
                                      {"callSetting", json::object()}}));
    }
}

TEST_F(PreloadsBlocTest, ClearingForgetsTheUserAndSilencesAPreloadStillRunning)
{
    m_storage->write(kKey, storedEntry());
    f.answerPreloads();
    f.backend.on("GET", path::sip, FakeResponse::json(sipAccountJson()).after(200));
    auto bloc = make();

    bloc->add(GetInformationEvent{});
    // Clearing must come after the request has gone out and before its answer, which is delayed by
    // 200 ms. Without this wait the clear could overtake the request and the test would not cover
    // a running preload.
    ASSERT_TRUE(f.backend.waitForRequests(1));
    sendAndWait(*bloc, ClearPreloadsEvent{}, "PreloadsInitial");
    EXPECT_FALSE(bloc->values().sip.has_value());
    // Clearing removes the entry altogether, unlike a fresh start, which stores an entry with
    // empty parts.
    EXPECT_FALSE(m_storage->read(kKey).has_value());

    // The previous user's answer arrives after the logout: nothing is emitted or stored.
    ASSERT_TRUE(f.backend.waitUntilAnswered());
    // The backend having answered does not mean that the client has processed the answer yet, so
    // the event loop gets time to deliver it.
    spin(100);
    EXPECT_EQ(kindOf(bloc->state()), "PreloadsInitial");
    EXPECT_FALSE(m_storage->read(kKey).has_value());
    // Only the account request was made. The token, presets and setting steps of the interrupted
    // preload were not started after the clear.
    EXPECT_EQ(f.paths(), QStringList{path::sip});

    // The next sign-in loads again.
    f.backend.on("GET", path::sip, FakeResponse::json(sipAccountJson()));
    // The same bloc is used again, so clearing must silence only the preload that was running and
    // not later ones.
    sendAndWait(*bloc, GetInformationEvent{}, "InformationLoaded");
    EXPECT_TRUE(m_storage->read(kKey).has_value());
}

TEST(MyHandler, CompareTicketPresetLooksAtTheIdsOfTheCommonBeginning)
{
    // Name and count are derived from the id, so lists built here differ in those fields only
    // where their ids differ. Rows that need the same id with other details spell out the preset
    // themselves.
    const auto presets = [](std::initializer_list<int> ids) {
        QList<Preset> list;
        for (int id : ids)
            list << Preset{id, QStringLiteral("n%1").arg(id), id * 10};
        return list;
    };
    struct Case
    {
        QList<Preset> a, b;
        bool expected;
    };
    // Only positions present in both lists are compared. {1, 2, 3} and {1, 2} agree on two ids and
    // match, while {1, 2} and {2, 1} differ at the first. An empty list leaves nothing to compare
    // and matches. In the fifth row the first ids agree despite another name, and 2 against 3
    // decides.
    const Case cases[] = {
        {presets({1, 2, 3}), presets({1, 2}), true},
        {presets({1, 2}), presets({2, 1}), false},
        {presets({}), presets({5}), true},
        {presets({}), presets({}), true},
        {presets({1, 2}), {Preset{1, QStringLiteral("other"), 0}, Preset{3}}, false},
        {presets({4}), {Preset{4, QStringLiteral("renamed"), 99}}, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MyHandler::compareTicketPreset(c.a, c.b), c.expected);
}
