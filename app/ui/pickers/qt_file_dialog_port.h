#pragma once

#include "ui/pickers/file_dialog_port.h"

namespace zara {

// The open dialogs of QFileDialog (the platform's native ones where Qt has them).
class QtFileDialogPort final : public FileDialogPort
{
public:
    QStringList openImages(QWidget *parent, const QString &groupName,
                           const QStringList &extensions) override;
    std::optional<QString> openImage(QWidget *parent, const QString &groupName,
                                     const QStringList &extensions) override;
    bool canOpenFiles() const override { return true; }
    std::optional<QStringList> openFiles(QWidget *parent, const QStringList &extensions) override;
    std::optional<QString> saveFile(QWidget *parent, const QString &title,
                                    const QString &suggestedName) override;

    // The application's dialogs unless a test replaces them (not owned).
    static FileDialogPort &global();
    static void setGlobal(FileDialogPort *dialogs);
};

} // namespace zara
