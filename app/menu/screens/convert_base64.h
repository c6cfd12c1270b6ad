#pragma once

#include "menu/base64/csv_rows.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zara {
class FileDialogPort;
}

namespace zara::menu {

class PictureGallery;

// The Base64 conversion sheet's content: the user picks a CSV file whose rows hold one picture
// each as Base64 text (the first field), sees every picture, and saves them all to the Pictures
// folder; a toast then gives how many were saved and how many failed. The same cleaning (double
// quotes and spaces removed) serves the preview and the save.
class ConvertBase64 final : public QWidget
{
    Q_OBJECT
public:
    ConvertBase64(RelativeUnit sy, RelativeUnit sx, std::shared_ptr<FileDialogPort> dialogs,
                  std::shared_ptr<PictureGallery> gallery, QWidget *parent = nullptr);

    // The picture bytes of a row's first field after the cleaning; none when the row has no
    // field, the field is not text or not valid Base64. The text itself is never logged.
    static std::optional<QByteArray> pictureOf(const CsvRows::Row &row);

    // What the controls do.
    void pickFiles();
    void removeFile();
    void downloadFile();

    bool isScanning() const { return m_scanning; }
    bool isDownloading() const { return m_downloading; }
    const QList<CsvRows::Row> &rows() const { return m_rows; }
    std::optional<QString> chosenFile() const { return m_file; }
    QString hint() const;
    // One entry per row: a picture, or the error placeholder.
    QList<QWidget *> entries() const;
    QPushButton *attachButton() const { return m_attach; }
    QPushButton *removeButton() const { return m_remove; }
    QPushButton *saveButton() const { return m_save; }

private:
    void refresh();
    void showRows();

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    std::shared_ptr<FileDialogPort> m_dialogs;
    std::shared_ptr<PictureGallery> m_gallery;
    std::optional<QString> m_file;
    bool m_scanning = false;
    bool m_downloading = false;
    QList<CsvRows::Row> m_rows;

    QPushButton *m_attach = nullptr;
    QWidget *m_fileRow = nullptr;
    QLabel *m_fileName = nullptr;
    QLabel *m_busy = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_save = nullptr;
    QLabel *m_hint = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
};

} // namespace zara::menu
