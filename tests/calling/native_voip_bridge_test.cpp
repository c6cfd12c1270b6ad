// The native ("tls") path against a scripted fake SDK on the channel "com.voip.sdk.channel":
// the contact and codec texts, the bridge's messages and requests, the helper's call states,
// and the start-up that nothing serves on the desktop.
#include "calling/native/phone_config.h"
#include "calling/native/sip_helper.h"
#include "calling/native/string_util.h"
#include "calling/web_rtc/sip_helper_listener.h"
#include "platform/channels/messenger_link.h"
#include "platform/channels/method_channel.h"
#include "support/async.h"
#include "support/fake_voip_sdk.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;

namespace {

// What a helper's listener heard, as text.
class HeardListener final : public SipHelperListener
{
public:
    // toText() gives a dotted name, so section() keeps what follows the last dot and "confirmed"
    // stands for the whole state. A call without a name would leave a blank at the end; trimmed()
    // removes it, which is why the rows below expect "progress 101" with nothing after it.
    void callStateChanged(const SipCall &call, CallSipState state) override
    {
        heard << QStringLiteral("%1 %2 %3")
                     .arg(toText(state).section(QLatin1Char('.'), -1), call.number, call.name)
                     .trimmed();
    }
    void registrationStateChanged(SipRegistrationState state) override
    {
        // Call, registration, transport and network reports share one list, so a test checks the
        // order across kinds as well. The "reg " and "transport " prefixes keep equal state names
        // apart.
        heard << QStringLiteral("reg ") + toText(state).section(QLatin1Char('.'), -1);
    }
    void transportStateChanged(SipTransportState state) override
    {
        heard << QStringLiteral("transport ") + toText(state).section(QLatin1Char('.'), -1);
    }
    // The flag is written as a number: true is heard as "network 1" and false as "network 0".
    void networkStateChanged(bool up) override { heard << QStringLiteral("network %1").arg(up); }
    QStringList heard;
};

// A Qt message handler is a plain function pointer and cannot capture anything, so the previous
// handler and the collected lines live at file scope.
QtMessageHandler nativeBridgePrevious = nullptr;
QStringList nativeBridgeLog;

// Stores the line, then passes it on so that it still reaches the usual output. The null test
// covers a message that arrives after the handler is installed but before the previous one has
// been assigned.
void nativeBridgeCapture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    nativeBridgeLog << text;
    if (nativeBridgePrevious)
        nativeBridgePrevious(type, context, text);
}

// The values come back in the start tests: "tls" must turn into transport number 3, server and
// port are joined to "pbx.example:5061", and the password is the text the log must not contain.
// Login and authorization names differ so that swapping them would show.
SipAccount nativeBridgeAccount()
{
    SipAccount account;
    account.sipServer = QStringLiteral("pbx.example");
    account.sipPort = 5061;
    account.username = QStringLiteral("1001");
    account.authUsername = QStringLiteral("1001-auth");
    account.password = QStringLiteral("s3cret");
    account.protocol = QStringLiteral("tls");
    return account;
}

} // namespace

// Both readers get the same contact. The number is the part between ":" and "@" when they stand in
// that order, otherwise the whole text; then spaces, plus signs, brackets, hyphens and commas go,
// so "sip:+84 90@x" gives "8490". The name needs a pair of quotes: with a single one it is empty,
// and the quote stays in the number.
TEST(StringUtil, ReadsNumbersAndNamesOfSipContacts)
{
    struct Case
    {
        const char *contact;
        const char *number;
        const char *name;
    };
    const Case cases[] = {
        {"\"Alice\" <sip:1001@server>", "1001", "Alice"},
        {"  +84 (90) 123-45,67  ", "84901234567", ""},
        {"1001@server", "1001@server", ""},     // no ":" before the "@"
        {"pbx@host:5060", "pbx@host:5060", ""}, // the ":" comes after the "@"
        {"sip:+84 90@x", "8490", ""},
        {"\"Only one quote", "\"Onlyonequote", ""},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(StringUtil::minifySipContact(QString::fromUtf8(c.contact)),
                  QString::fromUtf8(c.number))
            << c.contact;
        EXPECT_EQ(StringUtil::getNameSipContact(QString::fromUtf8(c.contact)),
                  QString::fromUtf8(c.name))
            << c.contact;
    }
}

TEST(PhoneConfig, CodecTextsReadAndWrite)
{
    // Every entry is written with its own closing ";", so two codecs give two semicolons and an
    // empty list gives an empty text.
    EXPECT_EQ(PhoneConfig::audioText({{AudioCodec::PCMU, 1}, {AudioCodec::PCMA, 2}}),
              QStringLiteral("PCMU-1;PCMA-2;"));
    EXPECT_EQ(PhoneConfig::audioText({}), QString());
    EXPECT_EQ(PhoneConfig::videoText({{VideoCodec::VP8, 5}}), QStringLiteral("VP8-5;"));

    struct Case
    {
        const char *text;
        QList<QPair<AudioCodec, qint64>> expected;
    };
    // Empty entries between semicolons are passed over. A repeated codec keeps its first place but
    // takes the last priority: "PCMU-1;PCMA-2;PCMU-9;" reads as PCMU 9, then PCMA 2.
    const Case cases[] = {
        {"PCMU-1;;G722_1-3", {{AudioCodec::PCMU, 1}, {AudioCodec::G722_1, 3}}},
        {"SPEEDX-4;OPUS-0;", {{AudioCodec::SPEEDX, 4}, {AudioCodec::OPUS, 0}}},
        {"PCMU-1;PCMA-2;PCMU-9;", {{AudioCodec::PCMU, 9}, {AudioCodec::PCMA, 2}}},
        {"PCMU;G729-1-2;GSM-7", {{AudioCodec::GSM, 7}}}, // entries not "name-priority" skipped
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PhoneConfig::readAudio(QString::fromUtf8(c.text)), c.expected) << c.text;
    // An entry that does split into a name and a priority is held to more than one with the wrong
    // shape: an unknown name or a priority that is not a whole number throws instead of being
    // skipped. Names are case-sensitive, and the accepted spelling is "SPEEDX", so "SPEEX-1;"
    // fails.
    for (const char *bad : {"SPEEX-1;", "PCMU-x;", "pcmu-1;", "PCMU-1.5;"})
        EXPECT_THROW(PhoneConfig::readAudio(QString::fromUtf8(bad)), std::invalid_argument) << bad;
}

TEST(PhoneConfig, WireMapRoundTripsAndMissingKeysKeepNewValues)
{
    PhoneConfig config;
    config.stunEnabled = true;
    config.stunServer = QStringLiteral("stun.example:3478");
    config.sipPort = 5061;
    config.signalingTransport = 3;
    config.keepAliveInterval = 30;
    config.audioCodecs = {{AudioCodec::OPUS, 1}, {AudioCodec::PCMA, 2}};
    config.videoCodecs = {{VideoCodec::H264, 1}};
    const QVariantMap wire = config.toWire();
    // The count pins the wire format: a field added to or dropped from toWire() has to be changed
    // here too. The codec lists travel as texts, not as lists.
    EXPECT_EQ(wire.size(), 13);
    EXPECT_EQ(wire.value(QStringLiteral("audioCodecs")).toString(), "OPUS-1;PCMA-2;");
    EXPECT_EQ(PhoneConfig::fromWire(wire), config);

    // An empty map and a null variant both read as a default PhoneConfig, whose signalingTransport
    // is 1 and not zero. Only a missing key is forgiven.
    const PhoneConfig fresh = PhoneConfig::fromWire(QVariantMap{});
    EXPECT_EQ(fresh, PhoneConfig{});
    EXPECT_EQ(fresh.signalingTransport, 1);
    EXPECT_EQ(PhoneConfig::fromWire(QVariant()), PhoneConfig{});
    // A key that is present must have the right type: the text "5061" is not converted to a port
    // number. Errors in the codec text pass through fromWire() in the same way.
    EXPECT_THROW(PhoneConfig::fromWire(QVariantMap{{QStringLiteral("SipPort"), "5061"}}),
                 std::invalid_argument);
    EXPECT_THROW(PhoneConfig::fromWire(QVariantMap{{QStringLiteral("audioCodecs"), "XYZ-1;"}}),
                 std::invalid_argument);
}

// A helper on its own channel connection, with the fake SDK at the other end.
struct NativeStage
{
    // Runs after the members below are built, so the fake SDK and the helper already exist on
    // their two sides when the link joins them.
    NativeStage() { BinaryMessenger::link(link.appSide(), link.hostSide()); }

    // Has to stay the first member: the SDK and the helper are both built from it, and members are
    // destroyed in reverse order, so it outlives them.
    MessengerLink link;
    FakeVoipSdk sdk{link};
    SipHelper helper{&link.appSide(), QStringLiteral("stun.example:3478")};
    HeardListener listener;
    // The comma expression makes addListener() part of member initialization, after helper and
    // listener exist. The bool is there to give that call a place to run; moving it above either
    // member would use an object not yet built.
    bool joined = (helper.addListener(&listener), true);
};

TEST(NativeVoipBridge, RegistrationMessagesAreAbsorbedByTheRegisteredMark)
{
    NativeStage t;
    // The helper keeps a registered mark, and a message that would not change it is dropped. With
    // the mark still unset, "unregistered" is no news.
    t.sdk.send(QStringLiteral("unregistered"));
    EXPECT_TRUE(t.listener.heard.isEmpty()) << "unregistered before registered: no callback";
    t.sdk.send(QStringLiteral("registered"));
    t.sdk.send(QStringLiteral("registered"));
    EXPECT_EQ(t.listener.heard, QStringList{"reg registered"});
    EXPECT_TRUE(t.helper.isRegistered());
    t.sdk.send(QStringLiteral("registration_failed"));
    EXPECT_EQ(t.listener.heard.size(), 1) << "a failure while registered is not told";

    // Unregistering replays the last message first: "registration_failed" is absorbed.
    t.helper.unregisterAccount();
    // The request crosses the channel through the event loop, so the test waits for it before
    // playing the SDK's answer.
    ASSERT_TRUE(waitUntil([&] { return t.sdk.methods().contains("unregister"); }));
    // The mark is still set, so the first message clears it and is told; the second finds it
    // cleared and is dropped.
    t.sdk.send(QStringLiteral("unregistered"));
    t.sdk.send(QStringLiteral("unregistered"));
    EXPECT_EQ(t.listener.heard, (QStringList{"reg registered", "reg unregistered"}));
    t.sdk.send(QStringLiteral("network_status"), false);
    t.sdk.send(QStringLiteral("network_status"), QStringLiteral("no boolean"));
    EXPECT_EQ(t.listener.heard.last(), "network 0");
}

TEST(NativeVoipBridge, CallStatesFollowTheSdksMessages)
{
    // Quoted name and SIP address in one text: the helper is expected to split it into 1002 and
    // Alice, by the contact rules tested above.
    const QString alice = QStringLiteral("\"Alice\" <sip:1002@pbx.example>");
    struct Case
    {
        const char *name;
        // Each script plays both the user, through t.helper, and the SDK, through t.sdk. The order
        // of its lines is what is tested.
        std::function<void(NativeStage &)> script;
        QStringList heard;
    };
    const Case cases[] = {
        {"pick-up then connect is confirmed",
         [&](NativeStage &t) {
             t.sdk.send(QStringLiteral("incoming_call"), QStringList{alice, "true"});
             EXPECT_TRUE(t.helper.isIncoming());
             t.helper.pickUpCall();
             // The same message gives "confirmed" here and "accepted" in the next row; the
             // difference is that pickUpCall() came first. Once connected, the call no longer
             // counts as incoming.
             t.sdk.send(QStringLiteral("call_connected"), alice);
             EXPECT_FALSE(t.helper.isIncoming());
         },
         {"initiation 1002 Alice", "confirmed 1002 Alice"}},
        {"connect without pick-up is accepted",
         [&](NativeStage &t) {
             // An outgoing call is told as "initiation" by call() itself, before any SDK message.
             // The number is used as given and there is no name.
             t.helper.call(QStringLiteral("0912345678"));
             t.sdk.send(QStringLiteral("call_connected"),
                        QStringLiteral("<sip:0912345678@pbx.example>"));
         },
         {"initiation 0912345678", "accepted 0912345678"}},
        {"hold active while ringing is progress",
         [&](NativeStage &t) {
             t.helper.call(QStringLiteral("101"));
             // Before "call_connected", an "active" hold state means the far end is being reached
             // and is told as "progress". After the connection the same text is read as the end of
             // a hold.
             t.sdk.send(QStringLiteral("on_hold_state"), QStringLiteral("active"));
         },
         {"initiation 101", "progress 101"}},
        {"hold and resume of an answered call",
         [&](NativeStage &t) {
             t.helper.call(QStringLiteral("101"));
             t.sdk.send(QStringLiteral("call_connected"), QStringLiteral("sip:101@pbx"));
             // Four hold messages give two reports. This "active" follows no hold and is silent,
             // "remote_hold" gives "hold", the next "active" gives "unHold", and the unknown
             // "sideways" is ignored.
             t.sdk.send(QStringLiteral("on_hold_state"), QStringLiteral("active"));
             t.sdk.send(QStringLiteral("on_hold_state"), QStringLiteral("remote_hold"));
             t.sdk.send(QStringLiteral("on_hold_state"), QStringLiteral("active"));
             t.sdk.send(QStringLiteral("on_hold_state"), QStringLiteral("sideways"));
         },
         {"initiation 101", "accepted 101", "hold 101", "unHold 101"}},
        {"mute twice is told once, hang-up ends at once",
         [&](NativeStage &t) {
             t.helper.call(QStringLiteral("101"));
             t.helper.mute();
             t.helper.mute();
             // hangUp() reports "ended" without waiting for the SDK. The "call_disconnected" that
             // follows finds no call, so the end is not told twice.
             t.helper.hangUp();
             t.sdk.send(QStringLiteral("call_disconnected"));
         },
         {"initiation 101", "muted 101", "ended 101"}},
        {"messages without a call tell nothing",
         [&](NativeStage &t) {
             // An incoming call without its contact cannot start a call, so the later messages
             // have none to act on and nothing is heard.
             t.sdk.send(QStringLiteral("incoming_call"));
             t.sdk.send(QStringLiteral("dtmf_received"), QStringList{"1"});
             t.sdk.send(QStringLiteral("call_disconnected"));
             t.sdk.send(QStringLiteral("on_hold_state"), QStringLiteral("local_hold"));
         },
         {}},
    };
    for (const Case &c : cases) {
        // A new stage for each row, since call, mute and registration marks would otherwise leak
        // into the next one. The list is compared right after the script, with no wait, because
        // the SDK's messages are handled inside send().
        NativeStage t;
        c.script(t);
        EXPECT_EQ(t.listener.heard, c.heard) << c.name;
    }
}

TEST(NativeVoipBridge, RequestsCarryTheirArgumentsAndAFailedStartIsACallFailure)
{
    NativeStage t;
    t.helper.call(QStringLiteral("0912345678"));
    t.helper.mute();
    t.helper.unmute();
    t.helper.pickUpCall();
    t.helper.hangUp();
    // The requests arrive through the event loop; waiting for all five makes the indexes used
    // below valid.
    ASSERT_TRUE(waitUntil([&] { return t.sdk.requests.size() == 5; }));
    // There is no "unmute" method: both directions go as "mute", with true for muting and false
    // for unmuting.
    EXPECT_EQ(t.sdk.methods(),
              (QStringList{"startAudioCall", "mute", "mute", "pickUpCall", "endCall"}));
    EXPECT_EQ(t.sdk.requests[0].arguments.toString(), "0912345678");
    EXPECT_EQ(t.sdk.requests[1].arguments.toBool(), true);
    EXPECT_EQ(t.sdk.requests[2].arguments.toBool(), false);
    EXPECT_EQ(t.sdk.requests[3].arguments.toBool(), false);

    // Without the channel the request cannot go: the listeners get a failed call.
    t.helper.stop();
    // Drops the reports of the first call, so that only what call() says on a stopped helper is
    // left: "failed 101" with no "initiation" before it.
    t.listener.heard.clear();
    t.helper.call(QStringLiteral("101"));
    EXPECT_EQ(t.listener.heard, QStringList{"failed 101"});
}

TEST(NativeVoipBridge, StartConfiguresTheSdkAndRegistersTheStoredAccount)
{
    NativeStage t;
    // What the SDK already holds. start() must send these two values back unchanged in
    // "setConfigs" next to the fields it sets itself, so a setting made in the SDK is not lost.
    t.sdk.configs = QVariantMap{{QStringLiteral("audioCodecs"), QStringLiteral("PCMU-1;")},
                                {QStringLiteral("isEnabledAutoSendRtpVideo"), true}};
    await(t.helper.start(nativeBridgeAccount()));
    EXPECT_EQ(t.helper.transportState(), SipTransportState::connected);
    // Takes no account: it uses the one start() was given. The request goes out later, hence the
    // wait.
    t.helper.registerStored();
    ASSERT_TRUE(waitUntil([&] { return t.sdk.methods().contains("register"); }));
    // methods() lists the names in the order of requests, so the position of a name is also the
    // index of its request.
    const MethodCall set = t.sdk.requests[t.sdk.methods().indexOf("setConfigs")];
    const QVariantMap config = set.arguments.toMap();
    // The STUN server comes from the helper's constructor, the port from the account, and
    // transport 3 from its "tls" protocol, replacing the default of 1.
    EXPECT_EQ(config.value("STUNServer").toString(), "stun.example:3478");
    EXPECT_EQ(config.value("SipPort").toLongLong(), 5061);
    EXPECT_EQ(config.value("SignalingTransport").toLongLong(), 3);
    EXPECT_EQ(config.value("KeepAliveInterval").toLongLong(), 30);
    EXPECT_EQ(config.value("InviteTimeout").toLongLong(), 3000);
    EXPECT_EQ(config.value("audioCodecs").toString(), "PCMU-1;");
    EXPECT_TRUE(config.value("isEnabledAutoSendRtpVideo").toBool());
    const MethodCall reg = t.sdk.requests[t.sdk.methods().indexOf("register")];
    // The arguments are a list read by position, so their order is part of the contract. Server
    // and port are joined with ":", and the user name appears twice, in third and sixth place,
    // around the password and the authorization name.
    EXPECT_EQ(reg.arguments.toStringList(),
              (QStringList{"pbx.example:5061", "", "1001", "s3cret", "1001-auth", "1001", "600"}));
}

TEST(NativeVoipBridge, NothingServingTheChannelLeavesThePathConnecting)
{
    // The two sides are linked but no fake SDK is attached, as on the desktop, so requests on the
    // channel find nobody to answer them.
    MessengerLink link;
    BinaryMessenger::link(link.appSide(), link.hostSide());
    SipHelper helper(&link.appSide(), QString());
    HeardListener listener;
    helper.addListener(&listener);
    nativeBridgeLog.clear();
    // Installed just around start(), so the log holds the lines of the start-up; the previous
    // handler is put back before the checks.
    nativeBridgePrevious = qInstallMessageHandler(&nativeBridgeCapture);
    await(helper.start(nativeBridgeAccount()));
    qInstallMessageHandler(nativeBridgePrevious);
    // start() completes without throwing, but the state stays at connecting and the cause is found
    // only in the log.
    EXPECT_EQ(helper.transportState(), SipTransportState::connecting);
    EXPECT_EQ(listener.heard, QStringList{"transport connecting"});
    ASSERT_FALSE(nativeBridgeLog.filter("SipHelper ERROR cannot start!: ").isEmpty());
    // Checks each captured line, not just the error, because the account with its password was
    // handed to start().
    for (const QString &line : nativeBridgeLog)
        EXPECT_FALSE(line.contains("s3cret")) << line.toStdString();
    // No stored account: registering sends nothing.
    helper.registerStored();
    // Lets the event loop run for a moment, so that anything registerStored() might have queued
    // runs while the helper and the link still exist.
    spin(10);
}
