#pragma once

#include "ui/sizing/relative_unit.h"

#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara {
class BoxButton;
class PrivateFileArea;
class ShimmerImageCard;
} // namespace zara

namespace zara::chatting {

class ChatMediaDownloads;

// The sheet that a pasted picture address opens over the composer: it shows the picture at the
// address, "Gửi" / "Send" saves it as a file in the private file area and hands the file back,
// "Chỉnh sửa" / "Edit" opens the image editor on it first. The picture is fetched once, without
// credentials, from http or https only; it must come with status 200 and decode as a picture,
// else the sheet closes itself and nothing is handed back.
class PastedUrlImage final : public QWidget
{
    Q_OBJECT
public:
    using ImageReady = std::function<void(const QString &file)>;

    PastedUrlImage(QString url, RelativeUnit sy, RelativeUnit sx, ImageReady onImageReady,
                   std::shared_ptr<ChatMediaDownloads> media,
                   std::shared_ptr<PrivateFileArea> files, QWidget *parent = nullptr);
    ~PastedUrlImage() override;

    // Closes the keyboard and opens the sheet on the nearest navigator of context; answers the
    // sheet (null without a navigator).
    static PastedUrlImage *show(QWidget *context, QString url, RelativeUnit sy, RelativeUnit sx,
                                ImageReady onImageReady, std::shared_ptr<ChatMediaDownloads> media,
                                std::shared_ptr<PrivateFileArea> files);

    // The picture's bytes as fetched and checked (none while loading), and whether an edited
    // picture replaced them.
    static QCoro::Task<std::optional<QByteArray>> fetchPicture(ChatMediaDownloads &media,
                                                               QString url);

    const QString &url() const { return m_url; }
    bool isLoaded() const { return !m_picture.isNull(); }
    bool isEdited() const { return m_edited; }
    bool isSending() const { return m_sending; }
    BoxButton *sendButton() const { return m_send; }
    BoxButton *editButton() const { return m_edit; }
    QWidget *preview() const { return m_preview; }

    QCoro::Task<> sendPicture();
    QCoro::Task<> editPicture();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<> load();
    void close();
    void refresh();

    QString m_url;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    ImageReady m_onImageReady;
    std::shared_ptr<ChatMediaDownloads> m_media;
    std::shared_ptr<PrivateFileArea> m_files;
    QByteArray m_bytes;
    QImage m_picture;
    bool m_edited = false;
    bool m_sending = false;
    bool m_closed = false;
    QWidget *m_preview;
    ShimmerImageCard *m_shimmer;
    BoxButton *m_send;
    BoxButton *m_edit;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace zara::chatting
