/*
 * Asks the user for files through Qt's dialogs and turns a cancelled dialog, which Qt reports as
 * an empty result, into no value or an empty list. Callers reach the dialogs through global(),
 * which hands out the replacement set by setGlobal or else one shared QtFileDialogPort. The base
 * class versions at the top serve ports that do not override them.
 */
#include "ui/pickers/qt_file_dialog_port.h"

#include <QFileDialog>

namespace zara {

namespace {

// Builds a Qt name filter: "Images" with png and jpg gives "Images (*.png *.jpg)". Extensions must
// come without their dot, as it is added here.
QString fileDialogFilter(const QString &name, const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &e : extensions)
        patterns << QStringLiteral("*.") + e;
    return name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Returned by reference so that setGlobal writes the same pointer that global reads.
FileDialogPort *&fileDialogOverride()
{
    static FileDialogPort *dialogs = nullptr;
    return dialogs;
}

} // namespace

// Shows the dialog for several pictures and keeps only the first one chosen.
std::optional<QString> FileDialogPort::openImage(QWidget *parent, const QString &groupName,
                                                 const QStringList &extensions)
{
    const QStringList chosen = openImages(parent, groupName, extensions);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.first();
}

std::optional<QString> FileDialogPort::saveFile(QWidget *, const QString &, const QString &)
{
    return std::nullopt;
}

FileDialogPort &QtFileDialogPort::global()
{
    static QtFileDialogPort system;
    return fileDialogOverride() ? *fileDialogOverride() : system;
}

// Null brings back the Qt dialogs. Only the address is kept, so the object must stay alive while
// it is set.
void QtFileDialogPort::setGlobal(FileDialogPort *dialogs)
{
    fileDialogOverride() = dialogs;
}

std::optional<QString> QtFileDialogPort::saveFile(QWidget *parent, const QString &title,
                                                  const QString &suggestedName)
{
    const QString chosen = QFileDialog::getSaveFileName(parent, title, suggestedName);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

QStringList QtFileDialogPort::openImages(QWidget *parent, const QString &groupName,
                                         const QStringList &extensions)
{
    return QFileDialog::getOpenFileNames(parent, QString(), QString(),
                                         fileDialogFilter(groupName, extensions));
}

std::optional<QString> QtFileDialogPort::openImage(QWidget *parent, const QString &groupName,
                                                   const QStringList &extensions)
{
    const QString chosen = QFileDialog::getOpenFileName(parent, QString(), QString(),
                                                        fileDialogFilter(groupName, extensions));
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

std::optional<QStringList> QtFileDialogPort::openFiles(QWidget *parent,
                                                       const QStringList &extensions)
{
    const QStringList chosen = QFileDialog::getOpenFileNames(
        parent, QString(), QString(), fileDialogFilter(QStringLiteral("Files"), extensions));
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace zara
