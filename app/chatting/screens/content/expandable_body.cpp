/*
 * Folds a tall body widget behind a clip and unfolds it on a tap. The first resize with a positive
 * width decides once, in measure, whether the body overflows; until then heightForWidth works from
 * an estimate. The state lives in m_measured, m_overflowing and m_expanded, and refresh turns it
 * into the visibility and geometry of clip, body, label and summary line. A subclass must call
 * setBody before the view can measure or show anything.
 */
#include "chatting/screens/content/expandable_body.h"

#include "chatting/localization/chat_texts.h"
#include "chatting/screens/text/chat_text_colour.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"

#include <QLabel>
#include <QMouseEvent>

namespace zara::chatting {

ExpandableBody::ExpandableBody(int collapsedHeight, QWidget *parent)
    : QWidget(parent)
    , m_collapsedHeight(collapsedHeight)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

ExpandableBody::~ExpandableBody() = default;

void ExpandableBody::setBody(QWidget *body, const QFont &labelFont, QRgb labelColour, int labelGap)
{
    m_labelGap = labelGap;
    // The clip shows the body's top while collapsed; its children are cut at its edges.
    m_clip = new QWidget(this);
    m_body = body;
    // The clip becomes the body's parent and so owns it; the event filter lets a layout change in
    // the body drop the cached height.
    m_body->setParent(m_clip);
    m_body->installEventFilter(this);
    m_label = new PlainLabel(this);
    m_label->setFont(labelFont);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ChatTextColour::apply(m_label, labelColour);
    // Clicks on the label fall through to this view, whose mouseReleaseEvent does the toggling.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->hide();
    refresh(true);
}

QString ExpandableBody::labelText() const
{
    // isHidden looks at the explicit hide only, so the answer is right even before the view is on
    // screen.
    return m_label && !m_label->isHidden() ? m_label->text() : QString();
}

int ExpandableBody::fullBodyHeight(int width) const
{
    if (!m_body)
        return 0;
    const int w = bodyWidthFor(width);
    if (w == m_cachedWidth)
        return m_cachedHeight;
    // A body without height-for-width, or one answering a negative height, is taken at its size
    // hint. The cache is keyed by the body's width, which a subclass may make narrower than the
    // view's.
    const int h = m_body->hasHeightForWidth() ? m_body->heightForWidth(w) : -1;
    m_cachedWidth = w;
    m_cachedHeight = h >= 0 ? h : m_body->sizeHint().height();
    return m_cachedHeight;
}

int ExpandableBody::shownBodyHeight() const
{
    if (collapsed())
        return collapsedLine() ? 0 : m_collapsedHeight;
    return fullBodyHeight(width());
}

int ExpandableBody::heightForWidth(int width) const
{
    if (collapsed() && collapsedLine())
        return collapsedLine()->sizeHint().height();
    const int full = fullBodyHeight(width);
    // Once measured, the stored verdict holds even if the body has changed. With a collapsed
    // height of 230, a 500 body, a gap of 4 and a label of 17, the view asks for 251 folded and
    // 521 unfolded; a body of exactly 230 gets no label.
    const bool overflowing = m_measured ? m_overflowing : full > m_collapsedHeight;
    const int body = overflowing && !m_expanded ? m_collapsedHeight : full;
    return body + (overflowing && m_label ? m_labelGap + m_label->sizeHint().height() : 0);
}

QSize ExpandableBody::sizeHint() const
{
    const int w = m_body ? qMax(1, m_body->sizeHint().width()) : 1;
    return {w, heightForWidth(width() > 0 ? width() : w)};
}

QSize ExpandableBody::minimumSizeHint() const
{
    return {1, 0};
}

void ExpandableBody::tap()
{
    // Also covers taps before the first measurement, when the flag is still false.
    if (!m_overflowing)
        return;
    m_expanded = !m_expanded;
    refresh(true);
}

void ExpandableBody::measure(int width)
{
    if (m_measured || width <= 0 || !m_body)
        return;
    // Set before refresh, whose updateGeometry leads layouts back into heightForWidth, which must
    // already see the verdict.
    m_measured = true;
    m_overflowing = fullBodyHeight(width) > m_collapsedHeight;
    refresh(true);
}

void ExpandableBody::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wasMeasured = m_measured;
    measure(width());
    // The first measurement has refreshed everything itself; later resizes only place the parts
    // again, without reporting a state change.
    if (wasMeasured)
        refresh(false);
}

bool ExpandableBody::eventFilter(QObject *watched, QEvent *event)
{
    // A picture that loads or a block that changes: the body is measured again when asked.
    if (watched == m_body && event->type() == QEvent::LayoutRequest) {
        m_cachedWidth = -1;
        updateGeometry();
    }
    return QWidget::eventFilter(watched, event);
}

void ExpandableBody::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        tap();
    QWidget::mouseReleaseEvent(event);
}

void ExpandableBody::refresh(bool stateChange)
{
    if (!m_body)
        return;
    const auto texts = ChatTexts::of(this);
    QWidget *line = collapsedLine();
    const bool folded = collapsed();
    if (line)
        line->setVisible(folded);
    const bool showBody = !(folded && line);
    m_clip->setVisible(showBody);
    // While collapsed the body takes no clicks: a tap anywhere expands it.
    m_body->setAttribute(Qt::WA_TransparentForMouseEvents, folded);
    const int w = width();
    const int full = fullBodyHeight(w);
    const int clipHeight = folded ? m_collapsedHeight : full;
    m_clip->setGeometry(0, 0, w, showBody ? clipHeight : 0);
    // The body keeps its full height even when folded; only the clip around it shrinks, so
    // toggling does not lay the body out at another size.
    m_body->setGeometry(0, 0, bodyWidthFor(w), full);
    const bool withLabel = m_overflowing && !(folded && line);
    m_label->setVisible(withLabel);
    if (withLabel) {
        m_label->setText(m_expanded ? texts->text(ChatText::reduce)
                                    : texts->text(ChatText::seeMore));
        const int lh = m_label->sizeHint().height();
        m_label->setGeometry(0, clipHeight + m_labelGap, w, lh);
    }
    if (line && folded)
        line->setGeometry(0, 0, w, line->sizeHint().height());
    // Skipped on plain resizes, where the state is the same and asking the parent for a new layout
    // would be needless.
    if (stateChange) {
        stateChanged();
        updateGeometry();
    }
}

} // namespace zara::chatting
