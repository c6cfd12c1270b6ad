#pragma once

#include "ui/sizing/relative_unit.h"

#include <QFont>
#include <QUrl>
#include <QWidget>
#include <optional>

namespace zara {

class HtmlPicture;

// HTML written on the server (descriptions, solutions, notification texts, chat messages) shown
// as rich text in a column: the markup is first reduced to an allow-list (see HtmlSanitizer),
// links are drawn in the brand red with an underline of the same colour and open outside the
// application through the URL launcher (http and https only), and every picture becomes a
// full-width network picture that shows a sheen card while it loads and opens the full-window
// viewer when tapped. The whole markup is laid out at once; the view takes the width it gets.
// With Pictures::onTap (content anyone may write, such as a ticket's), a picture fetches nothing
// until it is tapped. The text blocks are marked as showing sanitised markup.
class MyHtmlWidget final : public QWidget
{
    Q_OBJECT
public:
    enum class Pictures { atOnce, onTap };

    MyHtmlWidget(QString html, RelativeUnit sy, RelativeUnit sx,
                 std::optional<QFont> textStyle = std::nullopt, QWidget *parent = nullptr,
                 Pictures pictures = Pictures::atOnce);
    ~MyHtmlWidget() override;

    // The text blocks and pictures, in order.
    QList<QWidget *> blocks() const;
    QList<HtmlPicture *> pictures() const;
    // The plain text of all text blocks.
    QString plainText() const;

    // What a tap on a link does: answers whether the address was opened.
    bool tapUrl(const QUrl &url);

private:
    RelativeUnit m_sy;
    RelativeUnit m_sx;
};

} // namespace zara
