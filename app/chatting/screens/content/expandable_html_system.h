#pragma once

#include "chatting/screens/content/expandable_body.h"
#include "ui/sizing/relative_unit.h"

class QLabel;

namespace zara {
class MyHtmlWidget;
}

namespace zara::chatting {

// A system account's HTML message body in internal chat: when taller than the collapsed height
// it folds to one muted line, the time label and the body's plain text, each cut with an
// ellipsis; expanded it shows the whole body and an italic "Thu gọn" / "Reduce".
class ExpandableHtmlSystem final : public ExpandableBody
{
    Q_OBJECT
public:
    ExpandableHtmlSystem(const QString &timeLabel, const QString &content, int collapsedHeight,
                         RelativeUnit sy, RelativeUnit sx, QWidget *parent = nullptr);

    // The folded line's two texts as shown (elided).
    QString lineTime() const;
    QString lineText() const;

protected:
    QWidget *collapsedLine() const override { return m_line; }
    void resizeEvent(QResizeEvent *event) override;
    void stateChanged() override;

private:
    void elide();

    QString m_plain;
    QString m_timeText;
    QWidget *m_line = nullptr;
    QLabel *m_time = nullptr;
    QLabel *m_text = nullptr;
};

} // namespace zara::chatting
