/*
 * Shares boxes out of a map keyed by lower-case name. setFolder() has to come before a box is
 * first opened, and changing it later leaves open boxes where they are. A box closed directly
 * stays in the map but counts as absent until openBox() replaces it.
 */
#include "platform/store/box_store.h"

#include "platform/store/box_error.h"

#include <QDir>
#include <QStandardPaths>

namespace zara {

BoxStore &BoxStore::global()
{
    static BoxStore store;
    return store;
}

QString BoxStore::documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw BoxError("Unable to get application documents directory");
    return folder;
}

void BoxStore::setFolder(const QString &folder)
{
    m_folder = folder;
}

QCoro::Task<std::shared_ptr<Box>> BoxStore::openBox(QString name)
{
    const QString key = name.toLower();
    auto it = m_boxes.find(key);
    if (it != m_boxes.end() && it->second->isOpen()) {
        // A copy: this QCoro moves out of any non-const lvalue given to co_return.
        co_return std::shared_ptr<Box>(it->second);
    }
    if (m_folder.isEmpty())
        throw BoxError("The box store has no folder; set it before opening a box");
    // When this throws, the map is unchanged and a later call can try again.
    auto box = Box::open(m_folder, key);
    m_boxes[key] = box;
    co_return std::shared_ptr<Box>(box);
}

std::shared_ptr<Box> BoxStore::box(const QString &name) const
{
    auto it = m_boxes.find(name.toLower());
    if (it == m_boxes.end() || !it->second->isOpen())
        return nullptr;
    return it->second;
}

void BoxStore::closeAll()
{
    // Closed explicitly because callers may hold references that outlive the clear().
    for (auto &[name, box] : m_boxes)
        box->close();
    m_boxes.clear();
}

} // namespace zara
