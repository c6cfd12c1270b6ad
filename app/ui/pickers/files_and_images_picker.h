#pragma once

#include "ui/sizing/relative_unit.h"

#include <QMarginsF>
#include <QStringList>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace zara {

class FileDialogPort;

// The attachment block of ticket and task forms: picks several pictures and documents from the
// local disk through the dialog port, shows them (pictures as previews, documents as named rows)
// with a remove button each, newest batch first, and reports the current lists of paths after
// every change. It never reads the files beyond decoding the previews.
class FilesAndImagesPicker final : public QWidget
{
public:
    using ListCallback = std::function<void(const QStringList &)>;

    FilesAndImagesPicker(RelativeUnit sy, RelativeUnit sx, QMarginsF margin, ListCallback onImages,
                         ListCallback onFiles, FileDialogPort *dialogs, QWidget *parent = nullptr);
    ~FilesAndImagesPicker() override;

    static const QStringList &imageExtensions();
    static const QStringList &fileExtensions();

    const QStringList &images() const { return m_images; }
    const QStringList &files() const { return m_files; }
    bool imagesLoading() const { return m_imagesLoading; }
    bool filesLoading() const { return m_filesLoading; }

    // What the buttons do.
    void pickImages();
    void pickFiles();
    void removeImage(const QString &path);
    void removeFile(const QString &path);

    // Parts a person sees.
    QWidget *filesButton() const { return m_filesButton; }
    QWidget *imagesButton() const { return m_imagesButton; }
    QWidget *cameraButton() const { return m_cameraButton; }
    // The picture previews and document rows in the order shown, and their titles.
    QList<QWidget *> imagePreviews() const;
    QList<QWidget *> fileRows() const;
    QStringList titles() const;
    // The remove button of a preview or row.
    static QWidget *removeButtonOf(QWidget *item);

private:
    void rebuild();
    QWidget *title(const QString &text);

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    ListCallback m_onImages;
    ListCallback m_onFiles;
    FileDialogPort *m_dialogs;
    QStringList m_images;
    QStringList m_files;
    bool m_imagesLoading = false;
    bool m_filesLoading = false;
    QWidget *m_filesButton;
    QWidget *m_imagesButton;
    QWidget *m_cameraButton;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column;
};

} // namespace zara
