/*
 * Drives the static handlers of CallKitEntryPoints through a set of ports, so no real call, socket
 * or notification is involved. A test fills an EntryLog with the state a handler should find,
 * passes its ports and then reads what they recorded. Messages and call events come out as
 * "action:id" reports, while a rejected call is routed by the protocol of the stored account,
 * either to the WebSocket call or to a delayed start of the native side. Delayed work is kept and
 * not run, so the test decides when it happens.
 */
#include "calling/call_kit/call_kit_entry_points.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace zara;
using namespace zara::calling;
using namespace std::chrono_literals;

namespace {

// Holds both the answers the handlers read and the traces they leave. The ports capture this
// object by pointer, so it has to stay in place for as long as the ports or a delayed function may
// be used.
struct EntryLog
{
    QStringList reports;
    int installed = 0;
    int wssEnds = 0;
    int nativeStarts = 0;
    int nativeRegisters = 0;
    bool nativeExists = false;
    bool nativeRegistered = false;
    // Empty means that nothing is stored, which is different from stored data without a usable
    // account.
    std::optional<nlohmann::json> preloads;
    QList<std::pair<std::chrono::milliseconds, std::function<void()>>> delayed;
    CallKitMarkers markers;

    CallKitEntryPoints::Ports ports()
    {
        CallKitEntryPoints::Ports p;
        p.notificationCallback = [this](const QString &action, const QString &id) {
            reports.append(action + ':' + id);
        };
        p.installIncomingHandler = [this] { ++installed; };
        p.storedPreloads = [this] { return preloads; };
        p.endWebSocketCall = [this] { ++wssEnds; };
        // The flags are read when the port is called and not when it is made, so a test can change
        // them between two calls.
        p.nativeStarted = [this] { return nativeExists; };
        p.startNative = [this] { ++nativeStarts; };
        p.nativeRegistered = [this] { return nativeRegistered; };
        p.registerNative = [this] { ++nativeRegisters; };
        p.delay = [this](std::chrono::milliseconds ms, std::function<void()> f) {
            delayed.append({ms, f});
        };
        // The handlers write straight into the log's own markers, where the test reads them back.
        p.markers = &markers;
        return p;
    }
};

TEST(CallKitEntryPointsTest, backgroundMessageReportsOnlyACallAnnouncement)
{
    struct Case
    {
        const char *name;
        QMap<QString, QString> data;
        QStringList reports;
    };
    // A report needs both an id and an end_call of exactly "false"; a missing end_call is not
    // taken to mean false.
    const Case cases[] = {
        {"announcement",
         {{"end_call", "false"}, {"id_notification", "12"}},
         {QStringLiteral("notified:12")}},
        {"end of a call", {{"end_call", "true"}, {"id_notification", "12"}}, {}},
        {"no id", {{"end_call", "false"}}, {}},
        {"no end_call", {{"id_notification", "12"}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EntryLog log;
        CallKitEntryPoints::handleBackgroundMessage(
            {QStringLiteral("t"), QStringLiteral("b"), c.data}, log.ports());
        // The incoming handler is installed once in every case, also when the message leads to no
        // report.
        EXPECT_EQ(log.installed, 1);
        EXPECT_EQ(log.reports, c.reports);
    }
}

TEST(CallKitEntryPointsTest, callKitEventsReportTheirNotificationId)
{
    using Handler = void (*)(const CallKitEvent &, const CallKitEntryPoints::Ports &);
    // The handlers share one signature, so one loop covers them. Both accept handlers report the
    // same action.
    const std::pair<Handler, QString> handlers[] = {
        {&CallKitEntryPoints::onCallIncoming, QStringLiteral("notified")},
        {&CallKitEntryPoints::onNotifiedCallAccepted, QStringLiteral("answered")},
        {&CallKitEntryPoints::onCallAccepted, QStringLiteral("answered")},
    };
    for (const auto &[handler, action] : handlers) {
        SCOPED_TRACE(action.toStdString());
        EntryLog log;
        handler(CallKitEvent{QStringLiteral("31")}, log.ports());
        // An event without an id adds nothing, which is why a single report is expected after two
        // calls.
        handler(CallKitEvent{std::nullopt}, log.ports());
        EXPECT_EQ(log.reports, QStringList{action + QStringLiteral(":31")});
    }
}

TEST(CallKitEntryPointsTest, rejectedCallEndsThroughThePathOfTheStoredAccount)
{
    auto account = [](const char *protocol) {
        return nlohmann::json{{"sip", {{"protocol", protocol}, {"username", "1001"}}}};
    };
    {
        EntryLog wss;
        wss.preloads = account("wss");
        // The mark of an earlier accept is set beforehand to show that the rejection clears it.
        // The WebSocket call is ended at once, with neither a delay nor a rejected mark.
        wss.markers.callKitAccepted = true;
        CallKitEntryPoints::onCallRejected({}, wss.ports());
        EXPECT_EQ(wss.wssEnds, 1);
        EXPECT_FALSE(wss.markers.callKitAccepted);
        EXPECT_FALSE(wss.markers.callKitRejected);
        EXPECT_TRUE(wss.delayed.isEmpty());
    }
    {
        EntryLog tls;
        tls.preloads = account("tls");
        CallKitEntryPoints::onCallRejected({}, tls.ports());
        EXPECT_TRUE(tls.markers.callKitRejected);
        ASSERT_EQ(tls.delayed.size(), 1);
        EXPECT_EQ(tls.delayed[0].first, 100ms);
        // Until the delay has passed nothing is started; only the rejected mark is set.
        EXPECT_EQ(tls.nativeStarts, 0);
        tls.delayed[0].second();
        EXPECT_EQ(tls.nativeStarts, 1);
        // The same function is run again with the native side now present. It asks the ports
        // afresh, and since the native side is not registered yet, it registers it and does not
        // start it a second time.
        tls.nativeExists = true;
        tls.delayed[0].second();
        EXPECT_EQ(tls.nativeRegisters, 1);
        EXPECT_EQ(tls.wssEnds, 0);
    }
    // Nothing stored, no sip entry, a sip entry that is text, a protocol that is a number, and an
    // unknown protocol: each must be passed over without an exception or any action.
    for (const std::optional<nlohmann::json> &stored :
         {std::optional<nlohmann::json>(), std::optional(nlohmann::json{{"other", 1}}),
          std::optional(nlohmann::json{{"sip", "text"}}),
          std::optional(nlohmann::json{{"sip", {{"protocol", 5}}}}),
          std::optional(account("udp"))}) {
        EntryLog none;
        none.preloads = stored;
        CallKitEntryPoints::onCallRejected({}, none.ports());
        // None of the three counts can be negative, so a sum of zero means that each of them is
        // zero.
        EXPECT_EQ(none.wssEnds + none.nativeStarts + int(none.delayed.size()), 0)
            << (stored ? stored->dump() : std::string("none"));
    }
}

} // namespace
