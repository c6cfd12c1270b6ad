#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>

namespace zara::calling {

// Stands in for the product's web page beside the calling column: this desktop build has no web
// engine, so the panel names the page and opens it in the system browser. Only https pages are
// offered.
class WebPanel final : public QWidget
{
    Q_OBJECT
public:
    WebPanel(QUrl url, std::function<void(const QUrl &)> openUrl, QWidget *parent = nullptr);

    // Whether the page may be opened (an https address).
    static bool isOpenable(const QUrl &url);
    // Opens the page in the browser, when it may be.
    void openInBrowser();

private:
    QUrl m_url;
    std::function<void(const QUrl &)> m_openUrl;
};

} // namespace zara::calling
