#pragma once

#include <QStringList>
#include <optional>

class QWidget;

namespace zara {

// The system's multi-select open dialogs, as the attachment picker uses them, and the save
// dialog of the viewers. The portable
// implementation is QtFileDialogPort; tests give a fake. A dialog that fails throws.
class FileDialogPort
{
public:
    virtual ~FileDialogPort() = default;

    // Pictures: the chosen paths, an empty list when the user cancels.
    virtual QStringList openImages(QWidget *parent, const QString &groupName,
                                   const QStringList &extensions) = 0;
    // One picture: its path, none when the user cancels. Without a single-choice dialog it is
    // the first of openImages.
    virtual std::optional<QString> openImage(QWidget *parent, const QString &groupName,
                                             const QStringList &extensions);
    // Whether a document dialog can be shown at all.
    virtual bool canOpenFiles() const = 0;
    // Documents with one of the extensions: the chosen paths, none when the user cancels.
    virtual std::optional<QStringList> openFiles(QWidget *parent,
                                                 const QStringList &extensions) = 0;
    // The save dialog with a title and a suggested file name: the chosen path, none when the
    // user cancels. Without a save dialog it answers none.
    virtual std::optional<QString> saveFile(QWidget *parent, const QString &title,
                                            const QString &suggestedName);
};

} // namespace zara
