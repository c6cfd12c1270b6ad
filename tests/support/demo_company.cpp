/*
 * Fills the fake backend with canned answers from the JSON files of a folder. Each key "METHOD
 * /path" becomes a route whose value decides the handler: "$query" picks an answer by a query
 * parameter, "$file" serves a file's bytes, "$echo" answers a sent message, and other values are
 * returned as they stand. The message lists and the echo work on one shared Threads object, so a
 * sent message appears when its conversation is read again. The call history can also be
 * registered with calls from a text file put before the canned ones. Files that cannot be used end
 * the setup with an exception.
 */
#include "support/demo_company.h"

#include "support/source_dir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QUrlQuery>
#include <memory>
#include <stdexcept>

namespace zara::test {

namespace {

using nlohmann::json;

// Being [[noreturn]], it lets callers go on after a failed check without an else branch.
[[noreturn]] void fail(const QString &file, const std::string &what)
{
    throw std::runtime_error("demo company: " + file.toStdString() + ": " + what);
}

// Every "{server}" in the texts of value replaced by server.
json withServer(const json &value, const std::string &server)
{
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        static const std::string placeholder = "{server}";
        // The search goes on behind the inserted text, so it ends even if server itself contained
        // the placeholder.
        for (size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + server.size()))
            text.replace(at, placeholder.size(), server);
        return text;
    }
    if (value.is_array() || value.is_object()) {
        json copy = value;
        for (auto it = copy.begin(); it != copy.end(); ++it)
            *it = withServer(*it, server);
        return copy;
    }
    return value;
}

// The conversations' messages by conversation id, shared by the details route and the echo.
struct Threads
{
    // Both values stay null until seed() meets their routes; the echo then answers a message
    // without storing it.
    json internal; // the "$query" value of "GET /apiv2/internal-chat/details"
    json social;   // the "$query" value of "GET /apiv2/conversation-detail"
    qint64 nextId = 100000;
};

// With "$query" set to "page", the request "page=2" gets answers["2"]. A missing parameter looks
// up the empty text; without a match the route's "default" is used, or else null. The route must
// have "$query" and "answers", since at() throws otherwise.
json answerByQuery(const json &route, const CapturedRequest &request)
{
    const QUrlQuery query(QString::fromLatin1(request.rawQuery));
    const std::string value =
        query.queryItemValue(QString::fromStdString(route.at("$query").get<std::string>()))
            .toStdString();
    const json &answers = route.at("answers");
    const auto it = answers.find(value);
    return it != answers.end() ? *it : route.value("default", json());
}

FakeResponse byQuery(const json &route, const CapturedRequest &request)
{
    return FakeResponse::json(answerByQuery(route, request));
}

// The workspace's calls in callsFile, newest first, each made from the first record of history
// of its kind (LOCAL_OUT or LOCAL_IN), with its own time and length.
json workspaceCalls(const QString &callsFile, const json &history)
{
    json calls = json::array();
    QFile file(callsFile);
    // A file that does not exist or cannot be opened counts as no calls, not as an error.
    if (!file.open(QIODevice::ReadOnly))
        return calls;
    // Gives null if the history has no call of that type; lines of that kind are then skipped
    // below.
    const auto modelOf = [&history](const char *type) {
        for (const json &call : history)
            if (call.value("type_info", json::object()).value("call_type", "") == type)
                return call;
        return json();
    };
    const json out = modelOf("LOCAL_OUT");
    const json in = modelOf("LOCAL_IN");
    for (const QByteArray &line : file.readAll().split('\n')) {
        // A line reads "kind start end": "out 1700000000 1700000042" becomes an outgoing call of
        // 42 seconds. simplified() drops extra blanks and a carriage return, which would otherwise
        // upset the split.
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool startRead = false;
        bool endRead = false;
        // value() yields an empty array past the end of the list, so a short line fails the number
        // check instead of reading out of bounds.
        const qint64 start = fields.value(1).toLongLong(&startRead);
        const qint64 end = fields.value(2).toLongLong(&endRead);
        const json &model = fields.value(0) == "out" ? out : fields.value(0) == "in" ? in : json();
        // Also drops the empty piece that split() leaves after the last newline.
        if (fields.size() != 3 || !startRead || !endRead || end < start || model.is_null())
            continue;
        // The copy keeps the model's other fields; only its times and length are replaced.
        json call = model;
        call["call_date"] = start;
        call["time"]["call_time"] = start;
        call["time"]["duration"] = end - start;
        // Inserting at the front reverses the file, so the last line written comes first.
        calls.insert(calls.begin(), call);
    }
    return calls;
}

// The message a send request carries, as the backend answers it; put first into its thread.
FakeResponse echo(const std::string &kind, Threads &threads, const CapturedRequest &request)
{
    json body;
    try {
        // Throws on a malformed body, which the sender gets back as a 400 answer.
        body = request.json();
    } catch (const json::exception &) {
        return FakeResponse::json({{"success", false}, {"errors", {"The body is no JSON"}}}, 400);
    }
    if (!body.is_object() || !body.value("message", json()).is_string())
        return FakeResponse::json({{"success", false}, {"errors", {"No message"}}}, 400);
    const bool internal = kind == "internal-message";
    const char *chatKey = internal ? "internal_chat_id" : "conversation_id";
    const json chat = body.value(chatKey, json());
    // The id has to be a JSON integer; the text "12" is refused.
    if (!chat.is_number_integer())
        return FakeResponse::json({{"success", false}, {"errors", {"No conversation"}}}, 400);
    const QDateTime now = QDateTime::currentDateTime();
    // The id is raised before use, so the first message sent gets 100001. The two kinds differ in
    // shape: sender_id is the number 1 in an internal message and the text "1" in a social one.
    json message = {
        {internal ? "internal_chat_detail_id" : "conversation_detail_id", ++threads.nextId},
        {chatKey, chat},
        {"sender_id", internal ? json(1) : json("1")},
        {"sender_name", "Demo Agent"},
        {"content", body["message"]},
        {"type", 1},
        {"created_at", now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()},
        {"created_at_timestamp", now.toSecsSinceEpoch()},
        {"is_msg_in", false}};
    if (internal)
        message["user"] = {{"id", 1}, {"username", "demo"}, {"full_name", "Demo Agent"}};
    else
        message["send_status"] = "sent";
    // A reference into the shared threads, so the changes below show in the next details request.
    json &thread = internal ? threads.internal : threads.social;
    if (thread.is_object()) {
        json &answers = thread["answers"];
        const std::string id = std::to_string(chat.get<qint64>());
        // A conversation without canned messages gets an empty page first, so that the insert
        // below has an array to work on.
        if (!answers.contains(id))
            answers[id] = {{"meta", {{"total", 0}, {"totalPage", 1}, {"page", 1}}},
                           {"data", json::array()}};
        json &page = answers[id];
        // Messages are put in front, and the total is then counted anew from the list.
        page["data"].insert(page["data"].begin(), message);
        page["meta"]["total"] = page["data"].size();
    }
    return FakeResponse::json({{"success", true}, {"data", message}});
}

} // namespace

QString DemoCompany::folder()
{
    return QString::fromUtf8(buildSourceDir) + QStringLiteral("/tests/support/demo_company");
}

// Registers a route for each key of the folder's JSON files and returns the keys, by file name and
// then in key order. It throws std::runtime_error at the first entry that fails a check; routes
// registered before that stay on the backend.
QStringList DemoCompany::seed(FakeBackend &backend, const QString &folder)
{
    QStringList routes;
    const QDir dir(folder);
    // Each *.json file directly in the folder is read as routes, so a JSON document meant for
    // "$file" has to lie in a subfolder or have another extension.
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    // The list is also empty for a folder that does not exist, so a wrong path is noticed here.
    if (files.isEmpty())
        fail(folder, "no JSON files");
    const std::string server = backend.address().toStdString();
    // The handlers run after this function has returned; their shared pointers keep the threads
    // alive.
    auto threads = std::make_shared<Threads>();
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            fail(name, "cannot be read");
        // With exceptions turned off, broken JSON gives a discarded value, which is no object
        // either and so meets the same check.
        const json root = json::parse(file.readAll().toStdString(), nullptr, false);
        if (!root.is_object())
            fail(name, "no JSON object");
        for (auto it = root.begin(); it != root.end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            const qsizetype space = key.indexOf(QLatin1Char(' '));
            // For "GET /apiv2/user/info" the space is at 3, giving "GET" and "/apiv2/user/info". A
            // key without a space (-1), with a leading one (0) or with a path that lacks its slash
            // is refused.
            if (space <= 0 || !key.mid(space + 1).startsWith(QLatin1Char('/')))
                fail(name, "a key is no \"METHOD /path\": " + it.key());
            const QByteArray method = key.left(space).toLatin1();
            const QString path = key.mid(space + 1);
            const json route = withServer(it.value(), server);
            if (route.is_object() && route.contains("$query")) {
                // Checked while seeding because answerByQuery() would otherwise throw only when a
                // request comes in.
                if (!route["$query"].is_string() || !route.value("answers", json()).is_object())
                    fail(name, it.key() + ": \"$query\" needs a name and \"answers\"");
                // The two message lists are shared with the echo of sent messages.
                json Threads::*shared = nullptr;
                if (path == u"/apiv2/internal-chat/details")
                    shared = &Threads::internal;
                else if (path == u"/apiv2/conversation-detail")
                    shared = &Threads::social;
                if (shared)
                    (*threads).*shared = route;
                // For the two message lists the shared copy is read at request time, so echoed
                // messages are included; other routes answer from their own captured copy.
                backend.on(method, path, [threads, route, shared](const CapturedRequest &request) {
                    return byQuery(shared ? (*threads).*shared : route, request);
                });
            } else if (route.is_object() && route.contains("$file")) {
                QFile content(dir.filePath(QString::fromStdString(route.value("$file", ""))));
                if (!content.open(QIODevice::ReadOnly))
                    fail(name, it.key() + ": its file cannot be read");
                FakeResponse answer;
                // Read once while seeding, so later changes to the file are not served.
                answer.body = content.readAll();
                answer.headers = {{"Content-Type", QByteArray::fromStdString(route.value(
                                                       "type", "application/octet-stream"))}};
                backend.on(method, path, answer);
            } else if (route.is_object() && route.contains("$echo")) {
                const std::string kind = route.value("$echo", "");
                // A misspelled kind stops the seeding; echo() itself would treat it as a social
                // message.
                if (kind != "internal-message" && kind != "social-message")
                    fail(name, it.key() + ": no such echo: " + kind);
                backend.on(method, path, [threads, kind](const CapturedRequest &request) {
                    return echo(kind, *threads, request);
                });
            } else {
                backend.on(method, path, FakeResponse::json(route));
            }
            routes << key;
        }
    }
    return routes;
}

void DemoCompany::recordWorkspaceCalls(FakeBackend &backend, const QString &callsFile,
                                       const QString &folder)
{
    const QString name = QStringLiteral("calls.json");
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        fail(name, "cannot be read");
    // A broken file, or one without this route, ends up as null and fails the check below.
    const json root = json::parse(file.readAll().toStdString(), nullptr, false);
    const json route =
        root.is_object() ? root.value("GET /apiv2/user/sip-account/my-call", json()) : json();
    if (!route.is_object() || !route.contains("$query"))
        fail(name, "no call history by query");
    // callsFile is read again for each request that gets the recorded calls, so new ones show
    // without seeding again.
    backend.on("GET", QStringLiteral("/apiv2/user/sip-account/my-call"),
               [route, callsFile](const CapturedRequest &request) {
                   json answer = answerByQuery(route, request);
                   const QUrlQuery query(QString::fromLatin1(request.rawQuery));
                   const QString page = query.queryItemValue(QStringLiteral("page"));
                   // Recorded calls go on the first page only, or they would repeat on each page;
                   // a request without a page counts as the first. Missed calls and answers
                   // without a data list are returned unchanged.
                   if (query.queryItemValue(QStringLiteral("missed")) == u"true" ||
                       (!page.isEmpty() && page != u"1") || !answer.is_object() ||
                       !answer.value("data", json()).is_array())
                       return FakeResponse::json(answer);
                   // The canned calls of this very answer serve as the models, so they are read
                   // before the new ones are put in front.
                   const json calls = workspaceCalls(callsFile, answer["data"]);
                   answer["data"].insert(answer["data"].begin(), calls.begin(), calls.end());
                   // The total grows with the list: 40 canned calls and 3 recorded ones give 43.
                   if (answer.contains("meta") && answer["meta"].value("total", json()).is_number())
                       answer["meta"]["total"] =
                           answer["meta"]["total"].get<qint64>() + qint64(calls.size());
                   return FakeResponse::json(answer);
               });
}

} // namespace zara::test
