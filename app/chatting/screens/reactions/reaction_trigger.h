#pragma once

#include "chatting/reactions/reaction_summary.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>

class QLabel;

namespace zara {
struct ChatDetail;
struct MyEmote;
} // namespace zara

namespace zara::chatting {

// The reaction chip under an internal chat message: a translucent pill with the emoji of the
// three most used reactions (codes turned into emoji through the emote list, in the server's
// order) and the number of all reactions. It has no tap of its own; the
// message item around it handles taps.
class ReactionTrigger final : public QWidget
{
    Q_OBJECT
public:
    ReactionTrigger(RelativeUnit sx, RelativeUnit sy, const MyEmote &emote,
                    const ChatDetail &message, QWidget *parent = nullptr);

    const ReactionSummary &summary() const { return m_summary; }
    // The shown emoji and the total's label (empty without reactions).
    QList<QLabel *> emojiLabels() const { return m_emoji; }
    QString totalText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ReactionSummary m_summary;
    double m_radius;
    QList<QLabel *> m_emoji;
    QLabel *m_total = nullptr;
};

} // namespace zara::chatting
