#pragma once

#include "platform/store/box.h"

#include <QString>
#include <map>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {

// The process-wide registry of open boxes: one folder, boxes looked up by name ignoring case
// ("AuthCache" and "authcache" are the same box). Opening a box that is already open gives the
// same box.
class BoxStore final
{
public:
    static BoxStore &global();

    // The user's Documents folder, created when missing; throws BoxError "Unable to get
    // application documents directory" when the platform reports none.
    static QString documentsFolder();

    void setFolder(const QString &folder);
    QString folder() const { return m_folder; }

    // Opens (or gives the already open) box `name` in the store's folder.
    QCoro::Task<std::shared_ptr<Box>> openBox(QString name);
    // The open box `name`, or nullptr.
    std::shared_ptr<Box> box(const QString &name) const;

    // Writes what is queued and closes every open box.
    void closeAll();

private:
    QString m_folder;
    std::map<QString, std::shared_ptr<Box>> m_boxes;
};

} // namespace zara
