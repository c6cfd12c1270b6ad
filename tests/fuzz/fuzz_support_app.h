#pragma once

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtGlobal>

// The application object and a private folder that the box targets need, made once per run.
inline QTemporaryDir &fuzzFolder()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // The store's warnings about damaged tails would flood the fuzzer's output.
    static const QtMessageHandler quiet =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    (void)quiet;
    static QTemporaryDir folder;
    return folder;
}
