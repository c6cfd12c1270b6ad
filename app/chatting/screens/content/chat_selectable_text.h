#pragma once

#include "chatting/screens/text/chat_text_span.h"

#include <QTextBrowser>

namespace zara::chatting {

// Selectable rich text of styled runs, as tall as its laid-out text at the width it gets: the
// standard selection menu, links handed to ChatLinks, nothing loaded from anywhere. A click that
// selects nothing is reported as a tap.
class ChatSelectableText final : public QTextBrowser
{
    Q_OBJECT
public:
    ChatSelectableText(const QList<ChatTextSpan> &spans, const QFont &font, QRgb colour,
                       double lineHeight, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    // The width of the longest line when nothing wraps.
    int naturalWidth() const;

    // What a tap on a link does: answers whether the address was opened.
    bool tapLink(const QUrl &url);

Q_SIGNALS:
    void tapped();

protected:
    QVariant loadResource(int type, const QUrl &name) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void fitHeight();

    QPoint m_pressAt;
    // Laying a text out again is the dear part of building a row: the last answer is kept.
    mutable int m_cachedWidth = -1;
    mutable int m_cachedHeight = 0;
    mutable int m_naturalWidth = -1;
    mutable bool m_measuring = false;
};

} // namespace zara::chatting
