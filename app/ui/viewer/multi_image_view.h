#pragma once

#include "ui/sizing/relative_unit.h"
#include "ui/viewer/image_view_type.h"

#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

namespace zara {

class FileDialogPort;
class MyIconButton;
class ZoomableImage;

// A gallery page: the pictures of a message side by side in a horizontal pager (each fits the
// view at first and zooms up to six times its size), a download and a close button. Download
// saves the current picture as PNG where the user chooses in the save dialog; while it runs a
// dark layer covers the page. Escape or the close button pops the page.
class MultiImageView final : public QWidget
{
    Q_OBJECT
public:
    MultiImageView(RelativeUnit sy, QStringList urls, ImageViewType type, int initialIndex,
                   QWidget *parent = nullptr);
    // Each picture with its own source kind (types holds one per address).
    MultiImageView(RelativeUnit sy, QStringList urls, std::vector<ImageViewType> types,
                   int initialIndex, QWidget *parent = nullptr);
    ~MultiImageView() override;

    // The save dialog (the application's unless given).
    void setFileDialogs(FileDialogPort *dialogs) { m_dialogs = dialogs; }

    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    ImageViewType typeOf(int index) const { return m_types.at(std::size_t(index)); }
    int pageCount() const { return int(m_pages.size()); }
    ZoomableImage *page(int index) const { return m_pages.at(std::size_t(index)); }
    bool isDownloading() const { return m_isDownloading; }
    MyIconButton *downloadButton() const { return m_download; }
    MyIconButton *closeButton() const { return m_close; }
    QWidget *busyLayer() const { return m_busy; }

    // What the download button does.
    void downloadImage();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void layoutPages();
    void setDownloading(bool downloading);
    void close();

    RelativeUnit m_sy;
    QStringList m_urls;
    std::vector<ImageViewType> m_types;
    int m_currentIndex;
    bool m_isDownloading = false;
    FileDialogPort *m_dialogs = nullptr;
    std::vector<ZoomableImage *> m_pages;
    MyIconButton *m_download;
    MyIconButton *m_close;
    QWidget *m_busy;
    QPointF m_pressAt;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace zara
