#pragma once

// The demo company of the local workspace: what the fake backend answers the demo user beyond
// sign-in (colleagues and conversations, contacts and calls, customers, tickets, tasks, orders).
// Its data lives in JSON files under tests/support/demo_company/, one object per file whose keys
// are "METHOD /path" and whose values are the answers (status 200):
// - a JSON value: answered as it is, "{server}" in its texts replaced by the backend's address;
// - {"$query": NAME, "answers": {VALUE: answer, ...}, "default": answer}: the answer for the
//   request's query parameter NAME;
// - {"$file": NAME, "type": MIME}: the bytes of the file NAME beside the JSON files;
// - {"$echo": "internal-message" | "social-message"}: the message the request sends, as the
//   backend answers a sent message; it is also put first into the conversation's messages (the
//   "$query" route of its details), so that the conversation shows it when it loads again.
#include "support/fake_backend.h"

#include <QString>
#include <QStringList>

namespace zara::test {

struct DemoCompany final
{
    // The folder of the company's files in the source tree.
    static QString folder();
    // Answers every route of the company's files on backend; returns the routes it set ("METHOD
    // /path"). Throws std::runtime_error when a file cannot be read or a route is malformed.
    static QStringList seed(FakeBackend &backend, const QString &folder = DemoCompany::folder());
    // Puts the calls made in the local workspace first on the first page of the demo user's
    // call history (never among the missed calls): one line each in callsFile, as the
    // workspace's extensions write it when a call ends: "out" (a call to 1002) or "in" (from
    // 1003), then its start and end in seconds since the epoch. Read at every request; lines of
    // another shape are skipped. Call after seed.
    static void recordWorkspaceCalls(FakeBackend &backend, const QString &callsFile,
                                     const QString &folder = DemoCompany::folder());
};

} // namespace zara::test
