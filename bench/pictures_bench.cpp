// Pictures of the UI kit: (1) opening a 4000x3000 picture in the full-window viewer (decode
// from bytes and first paint; the target is under 150 ms), then its first zoom past fitting; (2)
// scrolling a list of 1,000 avatars whose pictures are in the memory cache, one frame per scroll
// step (the target is 16 ms per frame). Prints the figures (median and p99 of the frames).

#include "bench_support.h"
#include "platform/http/plain_http_client.h"
#include "platform/images/network_image_loader.h"
#include "platform/widgets/images/image_cache.h"
#include "ui/images/my_network_avatar.h"
#include "ui/viewer/image_view.h"
#include "ui/viewer/zoomable_image.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zara;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    auto loader = std::make_shared<NetworkImageLoader>(std::make_shared<PlainHttpClient>(),
                                                       ImageDiskCache(dir.path()));
    ImageCache cache(loader);
    ImageCache::setGlobal(&cache);

    // (1) A large photo from bytes into the viewer.
    QImage big(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(big.scanLine(y));
        for (int x = 0; x < big.width(); ++x)
            line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
    }
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        big.save(&buffer, "JPG", 85);
    }
    const auto unit = [](double v) { return v; };
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        ImageView view(unit, {.data = jpeg, .type = ImageViewType::data});
        view.resize(1024, 720);
        view.show();
        bench::spinUntil([&] { return view.picture()->state() != ZoomableImage::State::loading; },
                         10000);
        view.picture()->show();
        view.picture()->repaint();
        std::printf("open 4000x3000 picture: %.1f ms (shown from %dx%d)\n",
                    timer.nsecsElapsed() / 1e6, view.picture()->image().width(),
                    view.picture()->image().height());
        // The first zoom past fitting decodes the whole picture.
        timer.restart();
        view.picture()->zoomBy(2, QPointF(view.picture()->rect().center()));
        bench::spinUntil([&] { return view.picture()->isFullResolution(); }, 10000);
        view.picture()->repaint();
        std::printf("zoom it past fitting (full resolution): %.1f ms\n",
                    timer.nsecsElapsed() / 1e6);
    }

    // (2) 1,000 avatars from the memory cache.
    QStringList urls;
    for (int i = 0; i < 50; ++i) {
        const QString url = QStringLiteral("https://bench.invalid/a%1.png").arg(i);
        QImage face(120, 120, QImage::Format_RGB32);
        face.fill(QColor::fromHsv(i * 7 % 360, 160, 220));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        face.save(&buffer, "PNG");
        loader->disk().write(url, png);
        // Into memory, as a list that was shown once has it.
        bool done = false;
        auto warm = [&cache, &done](QString address) -> QCoro::Task<> {
            auto loading = cache.image(address);
            co_await loading;
            done = true;
        };
        auto warming = warm(url);
        bench::spinUntil([&] { return done; }, 5000);
        urls << url;
    }
    QScrollArea area;
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    for (int i = 0; i < 1000; ++i)
        column->addWidget(
            new MyNetworkAvatar(unit, {.url = urls[i % urls.size()], .name = QStringLiteral("N")}));
    area.setWidget(list);
    area.setWidgetResizable(true);
    area.resize(400, 800);
    area.show();
    QCoreApplication::processEvents();
    std::vector<double> frames;
    QScrollBar *bar = area.verticalScrollBar();
    for (int v = 0; v <= bar->maximum(); v += 40) {
        QElapsedTimer timer;
        timer.start();
        bar->setValue(v);
        area.viewport()->repaint();
        frames.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(frames.begin(), frames.end());
    const auto at = [&](double q) { return frames[std::size_t(q * (frames.size() - 1))]; };
    std::printf("scroll 1000 cached avatars: %zu frames, median %.2f ms, p99 %.2f ms\n",
                frames.size(), at(0.5), at(0.99));
    ImageCache::setGlobal(nullptr);
    return 0;
}
