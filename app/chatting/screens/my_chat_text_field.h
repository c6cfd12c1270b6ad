#pragma once

#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QMimeData;
class QPlainTextEdit;
class QTextCursor;

namespace zara {
class BinaryMessenger;
class FileDialogPort;
class MyIconButton;
class PrivateFileArea;
} // namespace zara

namespace zara::chatting {

class ChatMediaDownloads;

// The message composer at the foot of the internal and the social conversation screens: a text
// field that grows with its text, buttons that attach a document, a video or pictures, a strip of
// pending pictures that can be edited or removed, dictation, and one action button that sends
// (or dictates while there is nothing to send). Pictures also come from real paste actions
// (Ctrl+V, the field's menu, the paste button) through the host's "clipboard_plugin" channel,
// and pasted picture addresses open the address sheet. The composer talks to no server: it hands
// text and files to the operations its screen gives, and writes the files it makes (pasted and
// edited pictures, copies of picked videos) into the private file area.
class MyChatTextField final : public QWidget
{
    Q_OBJECT
public:
    enum class InputType { voice, text };

    // What the screen does with what the user composed.
    struct Operations
    {
        std::function<void(const QString &)> onSend; // a text message (trimmed)
        // The pending pictures with the trimmed text as caption; finishes when they are sent.
        std::function<QCoro::Task<>(QStringList, QString)> onSendImage;
        std::function<void(const QString &)> onSendVideo;  // one video, at once
        std::function<void(const QString &)> onSendFile;   // one document, at once
        std::function<void(const QString &)> onChangeText; // every edit, untrimmed
        std::function<void()> onTap;
    };

    // What the composer needs of the platform. Without dialogs it uses the system's, without
    // downloads the shared ones; without a file area no file is written (nothing pasted is added).
    struct Services
    {
        std::shared_ptr<PrivateFileArea> files;
        std::shared_ptr<FileDialogPort> dialogs;
        BinaryMessenger *messenger = nullptr;      // the application's end of the host channels
        std::shared_ptr<ChatMediaDownloads> media; // downloads of pasted picture addresses
    };

    MyChatTextField(Operations operations, RelativeUnit sy, RelativeUnit sx, Services services,
                    QWidget *parent = nullptr);
    ~MyChatTextField() override;

    InputType mode() const { return m_mode; }
    const QStringList &pendingImages() const { return m_pending; }
    bool isSending() const { return m_sending; }
    bool previewsShown() const { return m_previewsShown; }
    bool mediaButtonsShown() const { return m_mediaShown; }
    bool dictated() const { return m_dictated; }
    QString text() const;
    void setText(const QString &text);

    // The parts a person sees and presses.
    QPlainTextEdit *textField() const;
    MyIconButton *actionButton() const { return m_action; }
    MyIconButton *pasteButton() const { return m_paste; }
    MyIconButton *deleteButton() const { return m_delete; }
    MyIconButton *attachButton() const { return m_attach; }
    MyIconButton *videoButton() const { return m_video; }
    MyIconButton *imageButton() const { return m_image; }
    MyIconButton *showMediaButton() const { return m_showMedia; }
    QWidget *previewStrip() const { return m_strip; }
    // The tiles of the pending pictures in list order, and a tile's remove and edit buttons.
    QList<QWidget *> previewTiles() const;
    static QWidget *removeButtonOf(QWidget *tile);
    static QWidget *editButtonOf(QWidget *tile);

    // What the buttons do.
    QCoro::Task<> send();
    QCoro::Task<> pasteClipboardPicture();
    void pickImages();
    void pickVideo();
    void pickFile();
    void removeImage(int index);
    QCoro::Task<> editImage(int index);
    void startDictation();
    void reset();

protected:
    void resizeEvent(QResizeEvent *event) override;

Q_SIGNALS:
    // A pasted picture address was taken out of the text and its sheet opened.
    void urlSheetOpened(const QString &url);

private:
    class Field;
    friend class Field;

    // Text or pictures put into the field; paste tells a real paste action from a drop.
    void inserted(const QMimeData *source, bool paste);
    QCoro::Task<> checkPasted(QTextCursor span, QString text, bool readClipboard);
    QCoro::Task<std::optional<QByteArray>> readClipboardPicture();
    bool addPictureBytes(const QByteArray &bytes);
    void addImages(const QStringList &paths);
    void textEdited();
    void focusChanged();
    void fitFieldHeight();
    QCoro::Task<> initSpeech();
    void removeSpan(QTextCursor &span, const QString &text);
    void clipboardChanged();
    void setMode(InputType mode);
    void refresh();
    void rebuildTiles();
    void layoutTiles();
    void actionPressed();

    Operations m_ops;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    Services m_services;

    InputType m_mode = InputType::voice;
    bool m_previewsShown = false;
    bool m_mediaShown = true;
    bool m_dictated = false;
    bool m_sending = false;
    bool m_clipboardText = false;
    bool m_clipboardPicture = false;
    bool m_settingText = false;
    bool m_speechAvailable = false;
    QStringList m_pending;

    Field *m_field;
    QWidget *m_strip;
    QList<QWidget *> m_tiles;
    QWidget *m_media;
    MyIconButton *m_attach;
    MyIconButton *m_video;
    MyIconButton *m_image;
    MyIconButton *m_showMedia;
    MyIconButton *m_paste;
    MyIconButton *m_action;
    MyIconButton *m_delete;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace zara::chatting
