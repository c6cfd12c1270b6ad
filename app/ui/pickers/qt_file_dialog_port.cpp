#include "ui/pickers/qt_file_dialog_port.h"

#include <QFileDialog>

namespace zara {

namespace {

QString filter(const QString &name, const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &e : extensions)
        patterns << QStringLiteral("*.") + e;
    return name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace

QStringList QtFileDialogPort::openImages(QWidget *parent, const QString &groupName,
                                         const QStringList &extensions)
{
    return QFileDialog::getOpenFileNames(parent, QString(), QString(),
                                         filter(groupName, extensions));
}

std::optional<QStringList> QtFileDialogPort::openFiles(QWidget *parent,
                                                       const QStringList &extensions)
{
    const QStringList chosen = QFileDialog::getOpenFileNames(
        parent, QString(), QString(), filter(QStringLiteral("Files"), extensions));
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace zara
