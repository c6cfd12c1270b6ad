/*
 * Adds a one-line form, time label plus flattened text, to a collapsible HTML body. The
 * constructor builds the line's two labels first and then installs the body through setBody. The
 * full strings stay in m_timeText and m_plain, and elide cuts them afresh to the current width
 * after a resize or a state change.
 */
#include "chatting/screens/content/expandable_html_system.h"

#include "chatting/screens/chatting_style.h"
#include "chatting/screens/text/chat_html_text.h"
#include "chatting/screens/text/chat_text_colour.h"
#include "ui/html/my_html_widget.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QLabel>

namespace zara::chatting {

ExpandableHtmlSystem::ExpandableHtmlSystem(const QString &timeLabel, const QString &content,
                                           int collapsedHeight, RelativeUnit sy, RelativeUnit sx,
                                           QWidget *parent)
    : ExpandableBody(collapsedHeight, parent)
    , m_plain(ChatHtmlText::htmlToPlainText(content).simplified())
    , m_timeText(timeLabel)
{
    setObjectName(QStringLiteral("ExpandableHtmlSystem"));
    const QFont font = AppFonts::inter(sy(ChattingStyle::bodyFont));
    const QString muted =
        QStringLiteral("color: %1;").arg(AppColors::css(ChattingStyle::mutedText));
    m_line = new QWidget(this);
    // A click on the line reaches the view below it and toggles the body.
    m_line->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(m_line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(px(sx(ChattingStyle::systemLineGap)));
    for (QLabel **label : {&m_time, &m_text}) {
        *label = new PlainLabel(m_line);
        (*label)->setFont(font);
        (*label)->setTextFormat(Qt::PlainText);
        ChatTextColour::apply(*label, ChattingStyle::mutedText);
        (*label)->setMinimumWidth(0);
        (*label)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    // The time takes the width of its text; the other label keeps the Ignored policy, so a long
    // message cannot widen the row.
    m_time->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(m_time);
    row->addWidget(m_text, 1);
    m_line->hide();
    // Must come after the labels exist: setBody ends in stateChanged, and elide reads both of
    // them.
    setBody(new MyHtmlWidget(content, sy, sx, font),
            AppFonts::inter(sy(ChattingStyle::bodyFont), 400, true), ChattingStyle::mutedText,
            px(sy(ChattingStyle::labelTopGap)));
    elide();
}

QString ExpandableHtmlSystem::lineTime() const
{
    return m_time->text();
}

QString ExpandableHtmlSystem::lineText() const
{
    return m_text->text();
}

void ExpandableHtmlSystem::resizeEvent(QResizeEvent *event)
{
    ExpandableBody::resizeEvent(event);
    // The base class reports no state change on later resizes, so the texts are cut again here.
    elide();
}

void ExpandableHtmlSystem::stateChanged()
{
    elide();
}

void ExpandableHtmlSystem::elide()
{
    const int w = qMax(1, width());
    const QFontMetrics metrics(m_time->font());
    // The time keeps at most half the line; the text fills the rest.
    const QString time = metrics.elidedText(m_timeText, Qt::ElideRight, w / 2);
    m_time->setText(time);
    const int rest = qMax(1, w - metrics.horizontalAdvance(time) - m_line->layout()->spacing());
    m_text->setText(metrics.elidedText(m_plain, Qt::ElideRight, rest));
}

} // namespace zara::chatting
