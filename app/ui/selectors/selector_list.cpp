/*
 * Draws a scrolling list of rows straight onto a scroll area's viewport and turns a press and
 * release on the same row into a callback with its index. No child widget holds the rows, so the
 * scroll range is set by hand in updateRange, which has to run whenever the rows, the bottom space
 * or the viewport height change. Painting and hit testing share rowRect and rowHeight, and both
 * follow the scroll bar's value, so what is drawn and what is clicked stay in step.
 */
#include "ui/selectors/selector_list.h"

#include "ui/assets/kit_assets.h"
#include "ui/selectors/selectors_style.h"
#include "ui/theme/app_fonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace zara {

SelectorList::SelectorList(RelativeUnit sy, RelativeUnit sx, std::function<void(int)> onTap,
                           bool people, QWidget *parent)
    : QScrollArea(parent)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_onTap(std::move(onTap))
    , m_people(people)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A hidden bar still holds the scroll position; rowRect reads it in both modes.
    setVerticalScrollBarPolicy(people ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // One step scrolls by one row. rowHeight needs m_sy and m_people, which the initialisers have
    // set by now.
    verticalScrollBar()->setSingleStep(rowHeight());
}

// Replaces all rows, including their selected state. The repaint is asked for explicitly because a
// list of the same length changes no scroll range and would otherwise stay as it was drawn.
void SelectorList::setRows(std::vector<Row> rows)
{
    m_rows = std::move(rows);
    updateRange();
    viewport()->update();
}

// space is in pixels. No repaint is needed: rows move only if the smaller range pulls the scroll
// value back, and that goes through scrollContentsBy.
void SelectorList::setBottomSpace(int space)
{
    m_bottomSpace = space;
    updateRange();
}

// Worked out on the first call and then kept; 0 means not yet known. People rows must fit two text
// lines or the avatar, whichever is taller. At one pixel per unit, with text lines of at most 20
// pixels, that is 40 + 2 * 12 + 2 * 4 = 72.
int SelectorList::rowHeight() const
{
    if (m_rowHeight > 0)
        return m_rowHeight;
    const QFontMetrics metrics(AppFonts::inter(m_sy(SelectorsStyle::rowText), 500));
    double content = std::max<double>(metrics.height(), m_sy(SelectorsStyle::rowCheck));
    if (m_people)
        content = std::max<double>(2 * metrics.height(), SelectorsStyle::avatarSize);
    m_rowHeight =
        px(content + 2 * m_sy(SelectorsStyle::rowPaddingY) + 2 * m_sy(SelectorsStyle::rowMarginY));
    return m_rowHeight;
}

// The index is not checked. With rows of 72, a top gap of 12 and a scroll value of 100, row 2
// starts at 12 + 144 - 100 = 56.
QRect SelectorList::rowRect(int index) const
{
    const int h = rowHeight();
    return QRect(0, px(m_sy(SelectorsStyle::listTopGap)) + index * h - verticalScrollBar()->value(),
                 viewport()->width(), h);
}

void SelectorList::updateRange()
{
    const int total =
        px(m_sy(SelectorsStyle::listTopGap)) + int(m_rows.size()) * rowHeight() + m_bottomSpace;
    // Ten rows of 72 with a gap of 12 and a bottom space of 20 make 752; in a viewport 600 high
    // the value runs from 0 to 152. A list that fits gets the range 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void SelectorList::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    updateRange();
}

void SelectorList::scrollContentsBy(int, int)
{
    // There is no child widget to shift, so scrolling means painting the rows again at their new
    // places.
    viewport()->update();
}

void SelectorList::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    const int h = rowHeight();
    // Also keeps the division by h below from dividing by zero.
    if (h <= 0 || m_rows.empty())
        return;
    const int top = px(m_sy(SelectorsStyle::listTopGap)) - verticalScrollBar()->value();
    // Skips the rows scrolled out above. At a scroll value of 100 with rows of 72, top is -88 and
    // 88 / 72 gives row 1, which is still partly visible.
    const int first = std::max(0, -top / h);
    const double marginX = m_sx(SelectorsStyle::rowMarginX);
    const double marginY = m_sy(SelectorsStyle::rowMarginY);
    const double padX = m_sx(SelectorsStyle::rowPaddingX);
    const double check = m_sy(SelectorsStyle::rowCheck);
    // Qt limits a corner radius to half the card's height, so a people card 64 high gets round
    // ends of 32 even though 40 is asked for.
    const double corner =
        m_sy(m_people ? SelectorsStyle::peopleRowCorner : SelectorsStyle::rowCorner);
    for (int i = first; i < int(m_rows.size()); ++i) {
        const QRect row = rowRect(i);
        if (row.top() > viewport()->height())
            break;
        const Row &r = m_rows[std::size_t(i)];
        const QRectF card = QRectF(row).adjusted(marginX, marginY, -marginX, -marginY);
        p.setPen(Qt::NoPen);
        p.setBrush(r.selected ? AppColors::of(AppColors::white)
                              : AppColors::withOpacity(AppColors::white,
                                                       SelectorsStyle::unselectedOpacity));
        p.drawRoundedRect(card, corner, corner);
        const QRectF mark(card.right() - padX - check, card.center().y() - check / 2, check, check);
        KitAssets::paint(
            p, mark, QString::fromLatin1(KitIcons::checkCircleRounded),
            r.selected ? AppColors::of(SelectorsStyle::checkOn)
                       : AppColors::withOpacity(AppColors::black, SelectorsStyle::checkOffOpacity));
        const QFont font = AppFonts::inter(m_sy(SelectorsStyle::rowText), r.selected ? 500 : 400);
        const QFontMetrics metrics(font);
        double textLeft = card.left() + padX;
        if (m_people) {
            // In place of the avatar picture: a grey circle with the initial of the name.
            const double side = SelectorsStyle::avatarSize;
            const QRectF avatar(textLeft, card.center().y() - side / 2, side, side);
            p.setPen(Qt::NoPen);
            p.setBrush(AppColors::of(AppColors::greyBorder));
            p.drawEllipse(avatar);
            p.setPen(AppColors::of(AppColors::white));
            p.setFont(AppFonts::inter(side / 2.5, 600));
            p.drawText(avatar, Qt::AlignCenter, r.text.left(1).toUpper());
            textLeft = avatar.right() + SelectorsStyle::avatarGap;
        }
        // The avatar branch leaves its own font and a white pen on the painter, so both are set
        // again here.
        p.setFont(font);
        p.setPen(AppColors::of(AppColors::black));
        const QRectF textBox(textLeft, card.top(), mark.left() - padX - textLeft, card.height());
        const int w = int(textBox.width());
        if (m_people) {
            // The two lines meet at the card's vertical centre, the name above it and the subtitle
            // below.
            const QRectF top(textBox.left(), card.center().y() - metrics.height(), textBox.width(),
                             metrics.height());
            p.drawText(top, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       metrics.elidedText(r.text, Qt::ElideRight, w));
            p.drawText(top.translated(0, metrics.height()),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       metrics.elidedText(r.subtitle, Qt::ElideRight, w));
            continue;
        }
        p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   metrics.elidedText(r.text, Qt::ElideRight, w));
    }
}

void SelectorList::mousePressEvent(QMouseEvent *event)
{
    const int h = rowHeight();
    const int y = event->position().toPoint().y() - rowRect(0).top();
    // y is tested for being negative first, because -5 / 72 rounds to 0 and a press in the top gap
    // would count as row 0. The margins between cards belong to their rows.
    m_pressed = y >= 0 && h > 0 && y / h < int(m_rows.size()) ? y / h : -1;
    event->setAccepted(m_pressed >= 0);
}

void SelectorList::mouseReleaseEvent(QMouseEvent *event)
{
    // The press is forgotten before the callback runs. The row's place is taken at the current
    // scroll value, so a release over another row, or after the pressed row has scrolled away, is
    // no tap.
    const int pressed = m_pressed;
    m_pressed = -1;
    if (pressed < 0 || !rowRect(pressed).contains(event->position().toPoint())) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_onTap)
        m_onTap(pressed);
}

} // namespace zara
