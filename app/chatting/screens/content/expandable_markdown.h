#pragma once

#include "ui/sizing/relative_unit.h"

#include <QWidget>
#include <optional>

class QLabel;
class QToolButton;

namespace zara::chatting {

class ChatSelectableText;

// A system account's markdown message body in internal chat (not collapsing): a frame in the
// accent orange with a header (the time label, the code-language chip of the first fenced
// block, a copy button) over a white panel of selectable text. The copy button puts the
// markdown source on the clipboard. An empty text shows "Không có nội dung" alone.
class ExpandableMarkdown final : public QWidget
{
    Q_OBJECT
public:
    ExpandableMarkdown(const QString &timeLabel, const QString &content, RelativeUnit sy,
                       RelativeUnit sx, QWidget *parent = nullptr);

    const std::optional<QString> &codeLanguage() const { return m_language; }
    // The shown text and the parts of the header; null for an empty content.
    ChatSelectableText *text() const { return m_text; }
    QLabel *chip() const { return m_chip; }
    QToolButton *copyButton() const { return m_copy; }

    // Puts the source on the clipboard and shows a toast; answers whether it got there.
    bool copy();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_content;
    std::optional<QString> m_language;
    ChatSelectableText *m_text = nullptr;
    QLabel *m_chip = nullptr;
    QToolButton *m_copy = nullptr;
    QWidget *m_frame = nullptr;
};

} // namespace zara::chatting
