/*
 * Finds a shared library by name in a short list of folders, loads it and calls its entry
 * function, whose pointer is then kept for later calls. entry() drives the work over the list that
 * folders() answers, which is the override when one is set. Problems met on the way are gathered
 * and become the error text only when no folder succeeds. The override is shared by the whole
 * process and has to be set before an object's first entry(), because each object searches once.
 */
#include "platform/plugins/plugin_library.h"

#include "build_config.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <dlfcn.h>

Q_LOGGING_CATEGORY(lcPlugins, "zara.plugins")

namespace zara {

namespace {

// No value means no override, whereas an empty list is an override that searches nowhere.
std::optional<QStringList> &folderOverride()
{
    static std::optional<QStringList> folders;
    return folders;
}

// The folder of the library (or program) this code was linked into.
QString ownFolder()
{
    Dl_info info{};
    // dladdr maps this function's own address back to the file it was loaded from. An empty result
    // on failure is dropped by folders().
    if (dladdr(reinterpret_cast<void *>(&ownFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

using PluginEntry = void *(*)();

} // namespace

PluginLibrary::PluginLibrary(QString name)
    : m_name(std::move(name))
{
}

// The library stays loaded: what it made may outlive this object.
PluginLibrary::~PluginLibrary() = default;

QStringList PluginLibrary::folders()
{
    if (folderOverride())
        return *folderOverride();
    QStringList found;
    for (const QString &folder :
         {ownFolder(),
          QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString(),
          QString::fromUtf8(build::pluginBuildDir)}) {
        if (!folder.isEmpty() && !found.contains(folder))
            found << folder;
    }
    return found;
}

void PluginLibrary::overrideFolders(std::optional<QStringList> folders)
{
    folderOverride() = std::move(folders);
}

void *PluginLibrary::entry()
{
    if (m_entry || m_tried)
        return m_entry;
    // Set before the search, so that a failure also sticks: later calls return nullptr without
    // searching or logging again.
    m_tried = true;
    const QString file = QStringLiteral("lib") + m_name + QStringLiteral(".so");
    QStringList reasons;
    for (const QString &folder : folders()) {
        const QString path = QDir(folder).filePath(file);
        if (!QFileInfo::exists(path))
            continue;
        auto library = std::make_unique<QLibrary>(path);
        // The hint only counts if it is set before load().
        library->setLoadHints(QLibrary::PreventUnloadHint);
        if (!library->load()) {
            reasons << library->errorString();
            continue;
        }
        auto function = reinterpret_cast<PluginEntry>(library->resolve("zaraPluginEntry"));
        if (!function) {
            reasons << path + QStringLiteral(": no entry point");
            continue;
        }
        m_entry = function();
        if (!m_entry) {
            reasons << path + QStringLiteral(": the entry point answered nothing");
            continue;
        }
        m_library = std::move(library);
        qCDebug(lcPlugins).noquote() << "opened" << path;
        return m_entry;
    }
    // Each file that exists but fails adds a reason, so an empty list means that no folder had the
    // file.
    if (reasons.isEmpty())
        reasons << file + QStringLiteral(" is in none of ") + folders().join(QStringLiteral(", "));
    m_error = reasons.join(QStringLiteral("; "));
    qWarning().noquote() << "[Plug-ins] Cannot open" << m_name << "-" << m_error;
    return nullptr;
}

} // namespace zara
