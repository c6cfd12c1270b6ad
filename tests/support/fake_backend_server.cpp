// A stand-alone fake backend for running the program locally without a company server:
// serves the demo company (support/demo_company.h) over HTTPS on 127.0.0.1 until it is stopped.
//
//   fake_backend_server --port-file FILE [--port PORT] [--ca-file FILE]
//                       [--provisioning-file FILE] [--workspace-file FILE] [--calls-file FILE]
//
// It listens on PORT when that is free (a free port otherwise, said on the error output), so that
// a session saved by an earlier run still finds it; the port is written to the port file once the
// server listens; the certificate of the
// test authority that a client must trust is written to the CA file (by default
// "fake_backend_ca.pem" beside the port file). The documented demo account (support/demo_account.h)
// can sign in; its company code is served by a local provisioning service, whose address and
// test-only cipher settings go to the provisioning file (three lines: url, key, iv). The workspace
// file (JSON, written by scripts/workspace/workspace.sh) names the broker and the switchboard of
// the local workspace that the demo user's settings point at. The calls file is where the
// workspace's extensions write the calls made with them; they come first in the call history.

#include "support/demo_account.h"
#include "support/demo_company.h"
#include "support/fake_backend.h"
#include "support/fake_provisioning.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    return file.commit();
}

// The workspace of a run: nothing when the file cannot be read or is no such JSON object.
std::optional<zara::test::DemoAccount::Workspace> readWorkspace(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    try {
        const nlohmann::json root = nlohmann::json::parse(file.readAll().toStdString());
        const auto text = [&root](const char *key) {
            return QString::fromStdString(root.value(key, std::string()));
        };
        zara::test::DemoAccount::Workspace workspace;
        const int port = root.value("mqtt_port", 0);
        if (port < 0 || port > 65535)
            return std::nullopt;
        workspace.mqttPort = quint16(port);
        workspace.mqttUser = text("mqtt_user");
        workspace.mqttPassword = text("mqtt_password");
        workspace.mqttTopic = text("mqtt_topic");
        workspace.sipWsServer = text("sip_ws_server");
        return workspace;
    } catch (const nlohmann::json::exception &) {
        return std::nullopt;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local fake backend over HTTPS"));
    parser.addHelpOption();
    const QCommandLineOption portFile(QStringLiteral("port-file"),
                                      QStringLiteral("Where to write the port."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption caFile(QStringLiteral("ca-file"),
                                    QStringLiteral("Where to write the CA certificate (PEM)."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption provisioningFile(
        QStringLiteral("provisioning-file"),
        QStringLiteral("Where to write the provisioning service's url, key and iv."),
        QStringLiteral("FILE"));
    const QCommandLineOption workspaceFile(
        QStringLiteral("workspace-file"),
        QStringLiteral("The local workspace's broker and switchboard (JSON)."),
        QStringLiteral("FILE"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("The port to listen on when it is free."),
                                  QStringLiteral("PORT"));
    const QCommandLineOption callsFile(
        QStringLiteral("calls-file"),
        QStringLiteral("The calls made in the local workspace, as its extensions write them."),
        QStringLiteral("FILE"));
    parser.addOption(portFile);
    parser.addOption(port);
    parser.addOption(callsFile);
    parser.addOption(workspaceFile);
    parser.addOption(caFile);
    parser.addOption(provisioningFile);
    parser.process(app);
    if (!parser.isSet(portFile)) {
        std::fprintf(stderr, "fake_backend_server: --port-file is required\n");
        return 2;
    }

    zara::test::FakeBackend backend;
    if (parser.isSet(port)) {
        bool number = false;
        const uint wanted = parser.value(port).toUInt(&number);
        if (!number || wanted == 0 || wanted > 65535) {
            std::fprintf(stderr, "fake_backend_server: no such port: %s\n",
                         qPrintable(parser.value(port)));
            return 2;
        }
        if (!backend.moveTo(quint16(wanted)))
            std::fprintf(stderr, "fake_backend_server: port %u is taken; listening on %u\n", wanted,
                         unsigned(backend.port()));
    }
    try {
        zara::test::DemoCompany::seed(backend);
        if (parser.isSet(callsFile))
            zara::test::DemoCompany::recordWorkspaceCalls(backend, parser.value(callsFile));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "fake_backend_server: %s\n", error.what());
        return 1;
    }
    zara::test::DemoAccount::seedBackend(backend);
    if (parser.isSet(workspaceFile)) {
        const auto workspace = readWorkspace(parser.value(workspaceFile));
        if (!workspace) {
            std::fprintf(stderr, "fake_backend_server: cannot read the workspace in %s\n",
                         qPrintable(parser.value(workspaceFile)));
            return 1;
        }
        zara::test::DemoAccount::seedWorkspace(backend, *workspace);
    }
    zara::test::FakeProvisioning provisioning;
    zara::test::DemoAccount::seedProvisioning(provisioning, backend);
    if (parser.isSet(provisioningFile) &&
        !writeFile(parser.value(provisioningFile),
                   (provisioning.serviceUrl() + QLatin1Char('\n') +
                    zara::test::FakeProvisioning::testKey + QLatin1Char('\n') +
                    zara::test::FakeProvisioning::testIv + QLatin1Char('\n'))
                       .toUtf8())) {
        std::fprintf(stderr, "fake_backend_server: cannot write %s\n",
                     qPrintable(parser.value(provisioningFile)));
        return 1;
    }

    const QString portPath = parser.value(portFile);
    const QString caPath = parser.isSet(caFile) ? parser.value(caFile)
                                                : QFileInfo(portPath).absolutePath() +
                                                      QStringLiteral("/fake_backend_ca.pem");
    if (!writeFile(caPath, backend.caCertificates().value(0).toPem()) ||
        !writeFile(portPath, QByteArray::number(backend.port()))) {
        std::fprintf(stderr, "fake_backend_server: cannot write %s or %s\n", qPrintable(portPath),
                     qPrintable(caPath));
        return 1;
    }
    std::printf("fake backend listening on %s\n", qPrintable(backend.url()));
    std::fflush(stdout);
    return app.exec();
}
