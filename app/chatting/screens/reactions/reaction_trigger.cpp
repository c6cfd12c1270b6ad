/*
 * Builds the reaction chip once, in the constructor: the message is summed up, its top emoji and
 * total become child labels in a row, and a shadow is attached to the whole widget. After that the
 * class just paints the pill behind those labels. Nothing refreshes the labels later, so changed
 * reactions need a new widget.
 */
#include "chatting/screens/reactions/reaction_trigger.h"

#include "chatting/screens/chatting_style.h"
#include "chatting/screens/text/chat_text_colour.h"
#include "data/chat/chat_detail.h"
#include "data/models/my_emote.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace zara::chatting {

ReactionTrigger::ReactionTrigger(RelativeUnit sx, RelativeUnit sy, const MyEmote &emote,
                                 const ChatDetail &message, QWidget *parent)
    : QWidget(parent)
    , m_summary(ReactionSummary::of(message, emote.entries()))
    , m_radius(sy(ChattingStyle::reactionRadius))
{
    setObjectName(QStringLiteral("ReactionTrigger"));
    // The pill has round corners, and without a translucent background the widget's corners
    // outside it would be filled.
    setAttribute(Qt::WA_TranslucentBackground);
    auto *row = new QHBoxLayout(this);
    const int side = px(sx(ChattingStyle::reactionSide));
    row->setContentsMargins(side, 0, side, 0);
    row->setSpacing(0);
    QFont emojiFont = AppFonts::inter(sy(ChattingStyle::reactionEmojiFont));
    // Colour emoji first: the text face draws some symbols (the heart) in black.
    emojiFont.setFamilies({QString::fromLatin1(ChattingStyle::emojiFamily), emojiFont.family()});
    for (const QString &text : m_summary.top) {
        auto *emoji = new PlainLabel(text, this);
        emoji->setTextFormat(Qt::PlainText);
        emoji->setFont(emojiFont);
        emoji->setContentsMargins(px(sx(ChattingStyle::reactionEmojiSide)), 0,
                                  px(sx(ChattingStyle::reactionEmojiSide)), 0);
        row->addWidget(emoji);
        m_emoji << emoji;
    }
    // With a total of 0 no label is made and m_total stays null, the case totalText() answers with
    // an empty string.
    if (m_summary.total > 0) {
        row->addSpacing(px(sx(ChattingStyle::reactionEmojiSide)));
        m_total = new PlainLabel(QString::number(m_summary.total), this);
        m_total->setFont(AppFonts::inter(sy(ChattingStyle::reactionTotalFont)));
        ChatTextColour::apply(m_total, ChattingStyle::reactionTotal);
        row->addWidget(m_total);
    }
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor::fromRgba(ChattingStyle::reactionShadow));
    // The blur is a share of the radius, so it scales with sy as the pill does, while the offset
    // stays one pixel down.
    shadow->setBlurRadius(m_radius * ChattingStyle::reactionBlurShare);
    shadow->setOffset(0, 1);
    setGraphicsEffect(shadow);
}

QString ReactionTrigger::totalText() const
{
    return m_total ? m_total->text() : QString();
}

void ReactionTrigger::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath pill;
    // Qt paints a widget before its children, so the emoji and the total end up on top of this
    // fill.
    pill.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.fillPath(pill, QColor::fromRgba(ChattingStyle::reactionFill));
}

} // namespace zara::chatting
