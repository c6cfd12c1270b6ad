#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QLibrary;

namespace zara {

// A part of the program that lives in a library of its own (a plug-in: the QR reader, the
// charts, ...), because what it links is large and most starts never need it. It is opened on
// first use, from the folder of the library that holds this code (beside libapp), the program's
// folder or the build tree, and stays open for the rest of the process. Each plug-in has one
// entry point, `zaraPluginEntry`, answering the plug-in's interface; the caller knows its type.
// A plug-in that cannot be opened is reported once on the console and answers nullptr from then
// on, so that its feature can show its own error.
class PluginLibrary final
{
public:
    // name: the library's base name ("zara_qr" for libzara_qr.so).
    explicit PluginLibrary(QString name);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary &) = delete;
    PluginLibrary &operator=(const PluginLibrary &) = delete;

    const QString &name() const { return m_name; }
    // The plug-in's interface, opening the library on the first call; nullptr when it cannot be
    // opened or has no entry point.
    void *entry();
    bool isLoaded() const { return m_entry != nullptr; }
    // Why the plug-in could not be opened (empty while it has not failed).
    const QString &error() const { return m_error; }

    // The folders searched, in order.
    static QStringList folders();
    // Tests: searches only `folders` (std::nullopt: the usual folders again).
    static void overrideFolders(std::optional<QStringList> folders);

private:
    QString m_name;
    std::unique_ptr<QLibrary> m_library;
    void *m_entry = nullptr;
    bool m_tried = false;
    QString m_error;
};

} // namespace zara
