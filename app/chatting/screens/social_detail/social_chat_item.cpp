/*
 * Draws one message of a conversation as a bubble, a centred notice or an update line, and turns
 * taps, long presses and swipes on it into actions. The constructor and each date change go
 * through rebuild(), which works out a look from the message, its two neighbours and the date
 * flags, then builds the widgets that look asks for. buildBubble() picks the content widget by
 * message type and remembers it, so that the mouse handlers can tell a press on the content from
 * one beside it. Replying, resending, jumping to a quote and opening pages go out through optional
 * callbacks in the shared context. Toggling the date also tells the older neighbour through the
 * shell, since that bubble's look depends on it.
 */
#include "chatting/screens/social_detail/social_chat_item.h"

#include "chatting/local_files/chat_local_files.h"
#include "chatting/localization/chat_texts.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/content/expandable_html.h"
#include "chatting/screens/social_detail/thumbnail_label.h"
#include "chatting/screens/social_detail/video_thumb.h"
#include "chatting/screens/text/chat_html_text.h"
#include "chatting/social_chat_detail/social_chat_detail_model.h"
#include "chatting/social_chat_detail/social_chat_detail_shell.h"
#include "chatting/social_chat_detail/video_thumb_loader.h"
#include "data/utils/string_extension.h"
#include "platform/guarded_zone.h"
#include "platform/widgets/images/image_cache.h"
#include "ui/dates/date_time_extension.h"
#include "ui/l10n/ui_kit_texts.h"
#include "ui/media/video_page.h"
#include "ui/swipe/swipable.h"
#include "ui/swipe/swipable_direction.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/color_extension.h"
#include "ui/toast/my_toast.h"
#include "ui/viewer/multi_image_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

// A colour as "#AARRGGBB", which both QColor and style sheets read.
QString rgba(QRgb rgb, double opacity)
{
    // QColor::fromRgb drops the alpha held in the number, so opacity alone decides it: 0xFF808080
    // with 0.2 gives "#33808080", as 0.2 * 255 is 51, or 0x33.
    QColor colour = QColor::fromRgb(rgb);
    colour.setAlphaF(float(opacity));
    return colour.name(QColor::HexArgb);
}

// A plain-text label in the Inter face, in the given colour.
QLabel *textLabel(const QString &text, double size, const QString &colour, QWidget *parent,
                  int weight = 400)
{
    auto *label = new PlainLabel(parent);
    // Message text and names come from outside, so tags in them are shown as typed instead of
    // being rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    QFont font(QStringLiteral("Inter"));
    // setPixelSize refuses sizes of zero or less, so a very small scaled size is raised to 1.
    font.setPixelSize(std::max(1, qRound(size)));
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    // The closing semicolon matters: pill() and the date chip append further declarations to this
    // style sheet.
    label->setStyleSheet(QStringLiteral("color:%1;").arg(colour));
    return label;
}

// The bubble's box: its own corner radii, fill, shadow and border.
class BubbleBox final : public QWidget
{
public:
    BubbleBox(const SocialBubbleLook &look, QRgb fill, std::optional<QRgb> border,
              double borderWidth, const RelativeUnit &sy, QWidget *parent)
        : QWidget(parent)
        , m_fill(fill)
        , m_border(border)
        , m_borderWidth(borderWidth)
    {
        // The order is top left, top right, bottom right, bottom left, and path() unpacks the
        // array in that same order. The bottom left corner can opt out of scaling and is then used
        // as the look gives it.
        m_radii = {sy(look.topLeft), sy(look.topRight), sy(look.bottomRight),
                   look.bottomLeftUnscaled ? look.bottomLeft : sy(look.bottomLeft)};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The bottom is pulled in one pixel more than the other sides to leave room for the
        // shadow, which is the same shape moved down by 1. With a height of 40 the shape ends at
        // 38.5 and the shadow at 39.5, still inside the widget.
        const QPainterPath shape = path(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5));
        p.fillPath(shape.translated(0, 1), AppColors::of(ChattingStyle::socialShadow));
        p.fillPath(shape, QColor::fromRgba(m_fill));
        if (m_border) {
            p.setPen(QPen(QColor::fromRgba(*m_border), m_borderWidth));
            p.drawPath(shape);
        }
    }

private:
    QPainterPath path(const QRectF &r) const
    {
        // Walks the outline clockwise from the top edge. At each corner the control point of the
        // curve is the corner of the rectangle itself, so a radius of 0 gives a square corner.
        const auto [tl, tr, br, bl] = m_radii;
        QPainterPath path;
        path.moveTo(r.left() + tl, r.top());
        path.lineTo(r.right() - tr, r.top());
        path.quadTo(r.right(), r.top(), r.right(), r.top() + tr);
        path.lineTo(r.right(), r.bottom() - br);
        path.quadTo(r.right(), r.bottom(), r.right() - br, r.bottom());
        path.lineTo(r.left() + bl, r.bottom());
        path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - bl);
        path.lineTo(r.left(), r.top() + tl);
        // The last curve ends where the path began, so the border drawn along it has no gap.
        path.quadTo(r.left(), r.top(), r.left() + tl, r.top());
        return path;
    }

    QRgb m_fill;
    std::optional<QRgb> m_border;
    double m_borderWidth;
    std::array<double, 4> m_radii{};
};

// A widget that runs an action on a click and swallows the press.
class Clickable final : public QWidget
{
public:
    Clickable(std::function<void()> onClick, QWidget *parent)
        : QWidget(parent)
        , m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // An accepted press does not travel up to the SocialChatItem, so pressing a quote starts no
    // long-press timer and its release is not taken for a tap on the message.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        // Letting go outside the widget cancels the click.
        if (rect().contains(event->position().toPoint()) && m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

// The upload ring over a video being sent.
class ProgressRing final : public QWidget
{
public:
    ProgressRing(UploadProgress *progress, QWidget *parent)
        : QWidget(parent)
        , m_progress(progress)
    {
        setFixedSize(ChattingStyle::uploadRing, ChattingStyle::uploadRing);
        // progress must not be null here; buildVideoTile() checks it before making a ring.
        connect(progress, &UploadProgress::valueChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The upload may be gone while the ring is still on screen; the guarded pointer is then
        // null and the ring shows 0%.
        const double p = m_progress ? m_progress->value() : 0;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF ring(2, 2, 30, 30);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawEllipse(ring);
        QPen arc(QColor::fromRgba(ChattingStyle::bubbleProgress), 2);
        arc.setCapStyle(Qt::FlatCap);
        painter.setPen(arc);
        // drawArc counts in sixteenths of a degree, starts at 90 degrees (twelve o'clock) and runs
        // clockwise for a negative span. A value of 25 gives -(0.25 * 360 * 16) = -1440, a quarter
        // turn. The clamp keeps the arc within one full circle.
        painter.drawArc(ring, 90 * 16, -int(std::clamp(p / 100, 0.0, 1.0) * 360 * 16));
        QFont font = painter.font();
        font.setPixelSize(ChattingStyle::uploadRingFont);
        font.setWeight(QFont::Light);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1%").arg(qRound(p)));
    }

private:
    // Not owned; it turns null by itself when the upload object is destroyed.
    QPointer<UploadProgress> m_progress;
};

} // namespace

SocialChatItem::SocialChatItem(ConversationDetail message, std::optional<ConversationDetail> newer,
                               std::optional<ConversationDetail> older, bool own,
                               std::shared_ptr<const SocialBubbleContext> context,
                               UploadProgress *progress, QWidget *parent)
    : QWidget(parent)
    , m_message(std::move(message))
    , m_newer(std::move(newer))
    , m_older(std::move(older))
    , m_own(own)
    , m_ctx(std::move(context))
    , m_progress(progress)
{
    m_press = new QTimer(this);
    // Being single-shot, the timer is inactive once it has fired. mouseReleaseEvent() relies on
    // this to tell a tap from the end of a long press.
    m_press->setSingleShot(true);
    m_press->setInterval(500);
    connect(m_press, &QTimer::timeout, this, [this] {
        // Set before the action runs, so the release that follows is not handled as a tap as well.
        m_longPressed = true;
        // A picture still being sent opens its gallery on a long press of its own.
        if (m_pressOnContent && m_message.type == -2 && !m_message.href.isEmpty())
            launchFile();
        else
            longPress();
    });
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(0);
    if (m_ctx->shell) {
        // The other half of onShowDate(): when the next newer message shows or hides its date, it
        // announces this message through the shell. The flag matters just when both have the same
        // sender, because the date then appears in the middle of their run and the look of this
        // bubble has to be worked out again.
        m_ctx->shell->listenConversationShownDate(
            this, [this](const ConversationDetail &chat, bool show) {
                if (chat == m_message && m_newer && m_newer->senderId == m_message.senderId) {
                    m_dateShownBelow = show;
                    rebuild();
                }
            });
    }
    rebuild();
}

QString SocialChatItem::timeText() const
{
    // The current time is handed in on every call, so the result is worked out afresh at each
    // rebuild.
    const QDateTime main = SocialBubbleLook::mainTime(m_message, QDateTime::currentDateTime());
    return m_ctx->kitTexts ? DateTimeExtension::shortHintDateWithTime2(main, *m_ctx->kitTexts)
                           : main.toString(QStringLiteral("HH:mm"));
}

QLabel *SocialChatItem::pill(const QString &text, QWidget *parent) const
{
    auto *label = textLabel(text, m_ctx->sy(13), rgba(AppColors::black, 0.8), parent);
    // textLabel() turns wrapping on; a pill has to stay on one line.
    label->setWordWrap(false);
    label->setStyleSheet(label->styleSheet() +
                         QStringLiteral("background:white; border-radius:%1; padding:%2 %3;")
                             .arg(cssPx(ChattingStyle::pillRadius),
                                  cssPx(ChattingStyle::pillPaddingV),
                                  cssPx(ChattingStyle::pillPaddingH)));
    return label;
}

// Builds the item's contents from the current message and date flags. The order of the branches
// decides what a form can show: an update line returns before the date chip, a notice returns
// after it, and a bubble gets the chip, the bubble row and perhaps a status line.
void SocialChatItem::rebuild()
{
    QLayoutItem *item = nullptr;
    while ((item = layout()->takeAt(0))) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    // Update lines and notices return below without building content. With a null pointer here the
    // mouse handlers treat a press on them as being off the content.
    m_content = nullptr;
    auto *column = static_cast<QVBoxLayout *>(layout());
    const auto &sy = m_ctx->sy;
    const auto &sx = m_ctx->sx;
    // Everything built below reads m_look, so it has to be worked out before the first branch and
    // after the date flags have changed.
    m_look =
        SocialBubbleLook::of(m_message, m_newer, m_older, m_own, m_dateShown, m_dateShownBelow);
    const QDateTime main = SocialBubbleLook::mainTime(m_message, QDateTime::currentDateTime());

    if (m_look.form == SocialBubbleLook::Form::updateRecord) {
        auto *line = textLabel(m_ctx->texts->whoUpdated(m_message.user.fullName), sy(14),
                               rgba(AppColors::black, 0.4), this, 500);
        line->setAlignment(Qt::AlignCenter);
        column->addWidget(line);
        column->addSpacing(int(sy(ChattingStyle::updatedNoticeBottom)));
        return;
    }
    // Placed ahead of the notice and the bubble so that the date stands above the message it
    // belongs to.
    if (m_look.dateChip) {
        // Without the shared texts the date falls back to a fixed numeric pattern, as timeText()
        // does for the time.
        const QString chipText =
            m_ctx->kitTexts ? DateTimeExtension::shortHintDateWithTime(main, *m_ctx->kitTexts)
                            : main.toString(QStringLiteral("HH:mm dd/MM"));
        auto *chip = textLabel(chipText, sy(14), QStringLiteral("white"), this);
        chip->setWordWrap(false);
        chip->setStyleSheet(chip->styleSheet() +
                            QStringLiteral("background:%1; border-radius:%2; padding:%3 %4;")
                                .arg(QLatin1String(ChattingStyle::socialDateChipFill),
                                     cssPx(ChattingStyle::socialDateChipRadius),
                                     cssPx(ChattingStyle::socialDateChipPaddingV),
                                     cssPx(ChattingStyle::socialDateChipPaddingH)));
        column->addSpacing(int(sy(ChattingStyle::dateChipGap)));
        column->addWidget(chip, 0, Qt::AlignHCenter);
        column->addSpacing(int(sy(ChattingStyle::dateChipGap)));
    }
    if (m_look.form == SocialBubbleLook::Form::notice) {
        auto *notice = textLabel(m_message.content, sy(16), rgba(AppColors::black, 0.26), this);
        notice->setAlignment(Qt::AlignCenter);
        notice->setFixedWidth(int(sy(ChattingStyle::noticeWidth)));
        column->addSpacing(int(sy(ChattingStyle::noticeTop)));
        column->addWidget(notice, 0, Qt::AlignHCenter);
        column->addSpacing(int(sy(ChattingStyle::noticeBottom)));
        return;
    }

    // The bubble row: the swipeable column on its side.
    auto *swipeColumn = new QWidget;
    auto *swipeLayout = new QVBoxLayout(swipeColumn);
    swipeLayout->setContentsMargins(0, 0, 0, 0);
    swipeLayout->setSpacing(0);
    // One side serves the name pill, the bubble, the time pill and the status text, so they line
    // up on the same edge.
    const Qt::Alignment side = m_own ? Qt::AlignRight : Qt::AlignLeft;
    if (m_look.outerName) {
        swipeLayout->addWidget(pill(m_message.senderName, swipeColumn), 0, side);
        swipeLayout->addSpacing(int(sy(ChattingStyle::pillGap)));
    }
    swipeLayout->addWidget(buildBubble(), 0, side);
    // Pictures and videos (types 2 and 6) carry their time in a pill under the bubble;
    // buildBubble() leaves the time out for these two types, so it is not shown twice.
    if (m_message.type == 2 || m_message.type == 6) {
        swipeLayout->addSpacing(int(sy(ChattingStyle::pillGap)));
        swipeLayout->addWidget(pill(timeText(), swipeColumn), 0, side);
    }
    // A message that is pending or failed has a status line below it, so it takes its own gap in
    // place of the one the look gives for its place in the run.
    swipeLayout->addSpacing(
        int(m_look.pendingOrFailed ? sy(ChattingStyle::pendingGap) : sy(m_look.gapBelow)));

    Swipable::Params params;
    params.maxOffset = sy(72);
    params.enable = m_look.swipeEnabled;
    // The direction depends on whose message it is, matching the side the bubble sits on.
    params.horizontalDirection = m_own ? SwipableDirection::end : SwipableDirection::start;
    // The swipe position is ignored: a completed swipe starts a reply to this message, provided
    // the context has a reply callback.
    params.onSwiped = [this](QPointF) {
        if (m_ctx->reply)
            m_ctx->reply(m_message);
    };
    auto *swipe = new Swipable(swipeColumn, params, this);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(int(sx(ChattingStyle::socialRowSide)), 0,
                            int(sx(ChattingStyle::socialRowSide)), 0);
    // The stretch takes up the free width: put before the bubble it pushes own messages to the
    // right, put after it the others stay on the left.
    if (m_own)
        row->addStretch(1);
    row->addWidget(swipe);
    if (!m_own)
        row->addStretch(1);
    column->addLayout(row);

    if (m_look.status != SocialBubbleLook::Status::none) {
        QString text;
        switch (m_look.status) {
        case SocialBubbleLook::Status::sending:
            text = m_ctx->texts->sending();
            break;
        case SocialBubbleLook::Status::tapToResend:
            text = m_ctx->texts->tapToResend();
            break;
        case SocialBubbleLook::Status::errorMessage:
            // Here the text comes from the message itself; the other states use fixed translated
            // texts.
            text = m_message.errorMessage;
            break;
        case SocialBubbleLook::Status::error:
            text = m_ctx->texts->error();
            break;
        // Ruled out by the check above the switch; listed so that the switch covers the value.
        case SocialBubbleLook::Status::none:
            break;
        }
        // The colour follows the message's error flag, not the status chosen above.
        auto *status =
            textLabel(text, sy(12),
                      m_message.error ? QStringLiteral("red") : rgba(AppColors::black, 0.4), this);
        status->setObjectName(QStringLiteral("status"));
        status->setAlignment(side);
        status->setContentsMargins(int(sx(ChattingStyle::socialRowSide)), 0,
                                   int(sx(ChattingStyle::socialRowSide)), 0);
        column->addWidget(status);
        // The wider gap closes a run: there is no newer message, it has another sender, or it is
        // of type 0. A newer message of type 4 from the same sender keeps the smaller gap.
        const bool groupEnds =
            !m_newer || m_newer->senderId != m_message.senderId || m_newer->type == 0;
        column->addSpacing(int(groupEnds ? sy(ChattingStyle::statusGapAfterRun)
                                         : sy(ChattingStyle::statusGapInRun)));
    }
}

QWidget *SocialChatItem::buildBubble()
{
    const auto &sy = m_ctx->sy;
    const auto &sx = m_ctx->sx;
    const qint64 type = m_message.type;
    // Types 5 and 10 get their own fill and border colours, one pair for own messages and one for
    // the rest.
    const bool highlighted = type == 5 || type == 10;
    const QRgb fill =
        highlighted
            ? (m_own ? ChattingStyle::bubbleOwnHighlight : ChattingStyle::bubbleOtherHighlight)
            : (m_own ? ChattingStyle::bubbleOwnFill : ChattingStyle::bubbleOtherFill);
    // Failure is tested first, so a failed highlighted message shows the failure border. An
    // ordinary message that did not fail has no border.
    std::optional<QRgb> border;
    if (m_look.failed)
        border = ChattingStyle::socialBubbleFailedBorder;
    else if (highlighted)
        border = m_own ? ChattingStyle::bubbleOwnHighlightBorder
                       : ChattingStyle::bubbleOtherHighlightBorder;
    // Made without a parent; rebuild() adds it to the swipe column's layout, which takes it over.
    auto *box = new BubbleBox(m_look, fill, border, sy(2), sy, nullptr);
    const int W = m_ctx->windowWidth;
    const bool picture = type == 2 || type == -2;
    box->setMaximumWidth(int(picture ? ChattingStyle::mediaMaxWidthShare * W
                                     : ChattingStyle::textMaxWidthShare * W));
    auto *inner = new QVBoxLayout(box);
    // A picture starts flush with the top of the bubble, while other content gets a gap.
    inner->setContentsMargins(0, picture ? 0 : int(sy(ChattingStyle::bodyTopGap)), 0, 0);
    inner->setSpacing(0);
    if (m_look.innerName) {
        auto *name = textLabel(m_message.senderName, sy(13), rgba(AppColors::black, 0.8), box);
        name->setContentsMargins(int(sx(ChattingStyle::senderNameSide)),
                                 int(sy(ChattingStyle::senderNameTop)),
                                 int(sx(ChattingStyle::senderNameSide)), 0);
        inner->addWidget(name);
    }
    if (m_look.quotePreview)
        inner->addWidget(buildQuote(box));
    QWidget *content = buildContent(box);
    // Kept for the mouse handlers, which compare the widget under the pointer with it. The name,
    // the quote and the time lie outside it and so do not count as content.
    m_content = content;
    // The lower limit of 1 keeps the content from getting a maximum width of zero when the window
    // width is very small or not yet known.
    content->setMaximumWidth(std::max(1, W / ChattingStyle::contentWindowShare));
    // These types run to the sides of the bubble; text and type 4 file rows are set in from the
    // edges.
    const bool inset = !(type == 2 || type == 6 || type == -2 || type == -3 || type == -4);
    auto *contentRow = new QHBoxLayout;
    const int contentSide = inset ? int(sx(ChattingStyle::bubbleTextSide)) : 0;
    contentRow->setContentsMargins(contentSide, 0, contentSide, 0);
    contentRow->addWidget(content);
    inner->addLayout(contentRow);
    // While a message is loading or has failed, no time is shown inside the bubble. Types 2 and 6
    // have theirs in the pill below.
    if (type != 2 && type != 6 && !m_message.loading && !m_message.error) {
        auto *time = textLabel(timeText(), sy(12), rgba(AppColors::black, 0.8), box);
        time->setContentsMargins(int(sx(ChattingStyle::bubbleTextSide)), 0,
                                 int(sx(ChattingStyle::bubbleTextSide)),
                                 int(sy(ChattingStyle::timeBottom)));
        inner->addWidget(time);
    }
    return box;
}

// Needs m_message.quoted to be set, as it is read without a check; buildBubble() calls this just
// when the look asks for a quote preview.
QWidget *SocialChatItem::buildQuote(QWidget *parent)
{
    const auto &sy = m_ctx->sy;
    const auto &sx = m_ctx->sx;
    // The click handler keeps its own copy, so it does not depend on this function's locals once
    // the preview is built.
    const ConversationDetail quoted = *m_message.quoted;
    auto *preview = new Clickable(
        [this, quoted] {
            if (m_ctx->quote)
                m_ctx->quote(quoted);
        },
        parent);
    preview->setObjectName(QStringLiteral("quote"));
    auto *row = new QHBoxLayout(preview);
    row->setContentsMargins(int(sx(ChattingStyle::quoteSide)), int(sy(ChattingStyle::quoteTop)),
                            int(sx(ChattingStyle::quoteSide)), 0);
    row->setSpacing(0);
    auto *bar = new QWidget(preview);
    bar->setFixedSize(int(sx(ChattingStyle::quoteBarWidth)),
                      int(sy(ChattingStyle::quoteBarHeight)));
    bar->setStyleSheet(QStringLiteral("background:%1;")
                           .arg(m_own ? rgba(AppColors::brand, 0.7) : QStringLiteral("grey")));
    row->addWidget(bar);
    auto *box = new QWidget(preview);
    auto *boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(ChattingStyle::socialQuotePadding);
    boxRow->setSpacing(int(sx(ChattingStyle::socialQuoteGap)));
    // The address tested is href even for a video, whose picture comes from thumb. A quoted
    // message without href gets no thumbnail box at all.
    if ((quoted.type == 2 || quoted.type == 6) && !quoted.href.isEmpty()) {
        // A quoted video without a thumbnail keeps an empty box.
        const QString address = quoted.type == 2 ? quoted.href : quoted.thumb;
        const int side = int(sx(ChattingStyle::quoteThumb));
        auto *thumb = new ThumbnailLabel(address, {side, side}, false, box);
        thumb->setObjectName(QStringLiteral("quoteThumb"));
        thumb->setStyleSheet(QStringLiteral("background:rgba(0,0,255,0.2);"));
        boxRow->addWidget(thumb, 0, Qt::AlignVCenter);
    }
    box->setAttribute(Qt::WA_StyledBackground);
    box->setMaximumWidth(std::max(1, m_ctx->windowWidth / ChattingStyle::contentWindowShare));
    box->setStyleSheet(QStringLiteral("background:%1;")
                           .arg(m_own ? rgba(AppColors::white, 0.4) : rgba(0xFF808080, 0.2)));
    auto *column = new QVBoxLayout;
    boxRow->addLayout(column, 1);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(sy(ChattingStyle::quoteTextGap)));
    // "You" needs both conditions: the reply is own and it quotes the same sender. Someone else
    // quoting their own message still shows their name.
    const QString title =
        m_own && quoted.senderId == m_message.senderId ? m_ctx->texts->you() : quoted.senderName;
    QString prefix;
    if (quoted.type == 2)
        prefix = m_ctx->texts->image() + QLatin1Char(' ');
    else if (quoted.type == 6)
        prefix = QStringLiteral("Video ");
    else if (quoted.type == 4)
        prefix = m_ctx->texts->file() + QLatin1Char(' ');
    // The text is cut to the length of a row because the label below does not wrap. With empty
    // content the prefix stands alone, so a quoted picture without a caption still reads as a
    // picture.
    const QString body = quoted.content.isEmpty()
                             ? QString()
                             : ChatHtmlText::documentText(quoted.content, ChatHtmlText::RowLength);
    auto *titleLabel = textLabel(title, sy(14), QStringLiteral("black"), box, 600);
    titleLabel->setWordWrap(false);
    auto *subtitle = textLabel(prefix + body, sy(14), QStringLiteral("black"), box);
    subtitle->setWordWrap(false);
    column->addWidget(titleLabel);
    column->addWidget(subtitle);
    row->addWidget(box, 1);
    return preview;
}

// Picks the widget by type. The negative types -2, -3 and -4 share the builders of 2, 4 and 6, and
// those builders handle the differences. Other types are shown as text, with HTML going to an
// expandable view.
QWidget *SocialChatItem::buildContent(QWidget *parent)
{
    const auto &sy = m_ctx->sy;
    switch (m_message.type) {
    case 2:
    case -2:
        return buildImage(parent);
    case 4:
    case -3:
        return buildFileRow(parent);
    case 6:
    case -4:
        return buildVideoTile(parent);
    default:
        break;
    }
    if (StringExtension::isHtml(m_message.content))
        return new ExpandableHtml(m_message.content, m_ctx->sy, m_ctx->sx, parent);
    auto *text = textLabel(m_message.content, sy(17), QStringLiteral("black"), parent);
    text->setObjectName(QStringLiteral("content"));
    // With selection off, a press on the text is not taken as the start of a selection, which
    // would compete with the tap and the long press of the bubble.
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    // An empty message gets padding so that its bubble does not collapse. Otherwise the top gap is
    // added just when no sender name stands above the text.
    if (m_message.content.isEmpty())
        text->setContentsMargins(ChattingStyle::emptyBodyPadding);
    else if (!m_look.innerName)
        text->setContentsMargins(0, int(sy(ChattingStyle::textTopGap)), 0, 0);
    return text;
}

QWidget *SocialChatItem::imagePlaceholder(QWidget *parent)
{
    // More than a drawing helper: the flag makes launchFile() refuse to open the gallery for this
    // message.
    m_imageFailed = true;
    const auto &sy = m_ctx->sy;
    const auto &sx = m_ctx->sx;
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(
        int(sx(ChattingStyle::failedRowSide)), int(sy(ChattingStyle::failedRowPaddingV)),
        int(sx(ChattingStyle::failedRowSide)), int(sy(ChattingStyle::failedRowPaddingV)));
    row->setSpacing(int(sx(ChattingStyle::failedRowGap)));
    auto *icon = textLabel(QStringLiteral("\u26A0"), sy(18), rgba(AppColors::black, 0.4), holder);
    row->addWidget(icon);
    auto *text = textLabel(m_ctx->texts->text(ChatText::cannotLoadImage), sy(16),
                           rgba(AppColors::black, 0.6), holder);
    text->setObjectName(QStringLiteral("content"));
    row->addWidget(text, 1);
    return holder;
}

QWidget *SocialChatItem::buildImage(QWidget *parent)
{
    const bool local = m_message.type == -2;
    // Checked before the file is read: a type -2 message that is not recognised as local gets the
    // placeholder and its path is never opened here.
    if (local && !SocialChatDetailModel::isLocalMessage(m_message))
        return imagePlaceholder(parent);
    auto *holder = new QWidget(parent);
    auto *stack = new QVBoxLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);
    auto *picture = new PlainLabel(holder);
    picture->setObjectName(QStringLiteral("picture"));
    // Holds a place for the picture while it is being fetched; show() later replaces it with the
    // exact size of the image.
    picture->setMinimumSize(ChattingStyle::pictureFallbackMin);
    picture->setAlignment(Qt::AlignCenter);
    stack->addWidget(picture);
    // Pictures are shrunk to a third of the window but never enlarged. With a window of 1200 the
    // limit is 400: an image of 1600 x 800 becomes 400 x 200, and one 300 wide stays as it is.
    const int maxWidth = std::max(1, m_ctx->windowWidth / 3);
    auto show = [picture, maxWidth](const QImage &image) {
        const QImage scaled = image.width() > maxWidth
                                  ? image.scaledToWidth(maxWidth, Qt::SmoothTransformation)
                                  : image;
        picture->setPixmap(QPixmap::fromImage(scaled));
        picture->setFixedSize(scaled.size());
    };
    QPointer<SocialChatItem> self(this);
    // The download can end after the bubble is gone. The label is a child of the holder, so as
    // long as this guard is set the label can be used; the guard on the item covers its flag and
    // texts.
    QPointer<QWidget> guard(holder);
    if (local) {
        const QImage image(m_message.href);
        // A missing or unreadable file gives a null image. The holder is in no layout yet, so it
        // can be deleted at once and replaced by the placeholder.
        if (image.isNull()) {
            delete holder;
            return imagePlaceholder(parent);
        }
        show(image);
    } else if (ImageCache *cache = ImageCache::global(); cache && !m_message.thumb.isEmpty()) {
        // An image already in memory is shown straight away, so a rebuild does not go through the
        // empty state again.
        if (auto now = cache->cached(m_message.thumb)) {
            show(*now);
        } else {
            const QString url = m_message.thumb;
            spawn([self, guard, picture, show, url]() -> QCoro::Task<> {
                try {
                    auto image = co_await ImageCache::global()->image(url);
                    // A picture that arrives too late is dropped without notice.
                    if (guard)
                        show(image);
                } catch (const std::exception &) {
                    if (self && guard) {
                        // Same effect as imagePlaceholder(), but the holder is already in the
                        // bubble, so the message is written into the existing label and the flag
                        // is set by hand.
                        self->m_imageFailed = true;
                        picture->setText(self->m_ctx->texts->text(ChatText::cannotLoadImage));
                        picture->setStyleSheet(QStringLiteral("color:rgba(0,0,0,0.6);"));
                    }
                }
            });
        }
    } else {
        // Reached when there is no image cache or the message has no thumbnail address, so there
        // is nothing to fetch.
        delete holder;
        return imagePlaceholder(parent);
    }
    return holder;
}

QWidget *SocialChatItem::buildFileRow(QWidget *parent)
{
    const auto &sy = m_ctx->sy;
    const auto &sx = m_ctx->sx;
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, int(sy(ChattingStyle::linkRowTop)), 0,
                               int(sy(ChattingStyle::linkRowBottom)));
    layout->setSpacing(int(sx(ChattingStyle::linkRowGap)));
    layout->addWidget(
        textLabel(QStringLiteral("\u2B73"), sy(24), rgba(AppColors::black, 0.4), row));
    auto *name = textLabel(m_message.fileName, sy(16), QStringLiteral("black"), row, 500);
    name->setObjectName(QStringLiteral("content"));
    // The name takes the remaining width beside the icon and wraps there, as textLabel() turns
    // wrapping on.
    layout->addWidget(name, 1);
    return row;
}

QWidget *SocialChatItem::buildVideoTile(QWidget *parent)
{
    const auto &sy = m_ctx->sy;
    const auto &sx = m_ctx->sx;
    auto *tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("video"));
    // The tile takes the smaller of the fixed maximum and its share of the window, and the height
    // follows from the aspect ratio. The size is set up front, so it does not change when the
    // frame arrives.
    const int width =
        int(std::min(sx(ChattingStyle::videoMaxWidth),
                     double(std::max(1, m_ctx->windowWidth / ChattingStyle::videoWindowShare))));
    tile->setFixedSize(width, int(width / ChattingStyle::videoAspect));
    tile->setAttribute(Qt::WA_StyledBackground);
    tile->setStyleSheet(
        QStringLiteral("background:rgba(128,128,128,0.2); border-radius:%1px;").arg(sy(8)));
    // A grid is used because several widgets can share one cell: the upload veil goes into the
    // same cell as the thumbnail and covers it.
    auto *stack = new QGridLayout(tile);
    stack->setContentsMargins(0, 0, 0, 0);
    // thumb serves just as a sign that a preview can be had; the frame itself is asked for with
    // href. A video still being sent (type -4) has a file to take a frame from, so it needs no
    // thumb.
    if (!m_message.thumb.isEmpty() || m_message.type == -4) {
        const bool local = SocialChatDetailModel::isLocalMessage(m_message);
        stack->addWidget(new VideoThumb(m_ctx->thumbs, m_message.href, local, 200, tile), 0, 0);
    } else {
        auto *camera =
            textLabel(QStringLiteral("\U0001F6AB"), sy(40), rgba(AppColors::black, 0.4), tile);
        camera->setAlignment(Qt::AlignCenter);
        stack->addWidget(camera, 0, 0);
    }
    // Both are needed: a loading video without a progress object shows no veil, and ProgressRing
    // cannot be made from a null pointer.
    if (m_message.loading && m_progress) {
        auto *veil = new QWidget(tile);
        veil->setAttribute(Qt::WA_StyledBackground);
        veil->setStyleSheet(QStringLiteral("background:rgba(0,0,0,0.5);"));
        auto *centre = new QVBoxLayout(veil);
        centre->addWidget(new ProgressRing(m_progress, veil), 0, Qt::AlignCenter);
        stack->addWidget(veil, 0, 0);
    }
    return tile;
}

QStringList SocialChatItem::shownTexts() const
{
    QStringList texts;
    for (QLabel *label : findChildren<QLabel *>()) {
        // Labels that hold a pixmap have no text and drop out here. isHidden() is used instead of
        // isVisible(), which would also reject labels whose parent is not on screen.
        if (!label->text().isEmpty() && !label->isHidden())
            texts.append(label->text());
    }
    return texts;
}

void SocialChatItem::tap()
{
    // Resending needs an own message that failed; a tap on anything else does nothing.
    if (m_own && m_message.error && m_ctx->resend)
        m_ctx->resend(m_message);
}

// An update line ignores the press, as rebuild() never gives it a date. A notice toggles its date;
// a bubble either copies its text or toggles its date, as the look decides.
void SocialChatItem::longPress()
{
    if (m_look.form == SocialBubbleLook::Form::updateRecord)
        return;
    if (m_look.form == SocialBubbleLook::Form::notice || !m_look.longPressCopies)
        onShowDate();
    else
        copyToClipboard();
}

std::optional<QString> SocialChatItem::copyToClipboard()
{
    QString text = m_message.content;
    // HTML is reduced to its readable text, here without the length limit that the quote preview
    // uses.
    if (StringExtension::isHtml(text))
        text = ChatHtmlText::documentText(text);
    QClipboard *clipboard = QApplication::clipboard();
    if (!clipboard) {
        MyToast::show(m_ctx->texts->text(ChatText::cannotCopyMessage), MyToastType::fail);
        // The caller can tell failure from success: no value means nothing was copied, while an
        // empty message gives an empty string.
        return std::nullopt;
    }
    clipboard->setText(text);
    MyToast::show(m_ctx->texts->text(ChatText::copiedMessage), MyToastType::success);
    return text;
}

void SocialChatItem::onShowDate()
{
    // The flag has to change before rebuild(), which reads it to decide on the date chip.
    m_dateShown = !m_dateShown;
    rebuild();
    // The date chip stands between this message and the older one, so that bubble has to adapt
    // too. If B follows A from the same sender, a long press on B shows the chip above B, and A is
    // told that a date now stands below it. The first message has no older neighbour to tell.
    if (m_older && m_ctx->shell)
        m_ctx->shell->showConversationDate(*m_older, m_dateShown);
}

void SocialChatItem::launchFile()
{
    const qint64 type = m_message.type;
    if (m_message.href.isEmpty())
        return;
    if (type == 2 || type == -2) {
        // After a failed load there is nothing worth opening, so the press is ignored.
        if (m_imageFailed || !m_ctx->openPage)
            return;
        QStringList urls;
        int index = -1;
        const QList<ConversationDetail> cached =
            m_ctx->cached ? m_ctx->cached() : QList<ConversationDetail>{};
        for (const auto &m : cached) {
            // A picture read from disk must have been sent from this computer.
            const bool readable = m.type == 2 || SocialChatDetailModel::isLocalMessage(m);
            if ((m.type == 2 || m.type == -2) && !m.href.isEmpty() && readable) {
                // The index counts the pictures kept so far, not the messages. For a text, picture
                // A and this picture B, the addresses are A and B and the index is 1. It is taken
                // before the append, and the first match wins.
                if (index < 0 && m.id == m_message.id)
                    index = int(urls.size());
                urls.append(m.href);
            }
        }
        // If the message is not among the cached pictures, the gallery opens with this picture
        // alone.
        if (index < 0) {
            urls = QStringList{m_message.href};
            index = 0;
        }
        // The file view is chosen just for a type -2 picture whose path counts as one of the
        // application's own files; in other cases the addresses are treated as network images.
        m_ctx->openPage(new MultiImageView(m_ctx->sy, urls,
                                           type == -2 && ChatLocalFiles::isOwn(m_message.href)
                                               ? ImageViewType::file
                                               : ImageViewType::network,
                                           index));
        return;
    }
    if (type == 6) {
        if (m_ctx->openPage && VideoThumbLoader::isWebLink(m_message.href))
            m_ctx->openPage(new Video(m_ctx->sy, m_message.href));
        // Returns even when no page was opened, so a type 6 address that is not a web link does
        // not fall through to the system handler below.
        return;
    }
    // Files and anything else go to the system's handler of http(s) links only.
    if (m_ctx->shell)
        m_ctx->shell->openUrl(QUrl(m_message.href));
}

void SocialChatItem::mousePressEvent(QMouseEvent *event)
{
    m_longPressed = false;
    QWidget *hit = childAt(event->position().toPoint());
    // Stored because the timer fires without a mouse position; its handler needs to know whether
    // the press began on the content. childAt() gives the deepest widget, hence the ancestor test.
    m_pressOnContent = m_content && hit && (hit == m_content || m_content->isAncestorOf(hit));
    m_press->start();
    // Accepting the press makes this widget the receiver of the matching release.
    event->accept();
}

void SocialChatItem::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Read before stop(), which would make it false every time. False here means that the long
    // press has already fired or that no press was begun on this item.
    const bool wasPress = m_press->isActive();
    m_press->stop();
    if (!wasPress || m_longPressed)
        return;
    // A tap on an attachment opens it (a failed video resends); elsewhere it may resend.
    QWidget *hit = childAt(event->position().toPoint());
    // Worked out again at the release point, so a press that started beside the content and ended
    // on it counts as a tap on it.
    const bool onContent = m_content && hit && (hit == m_content || m_content->isAncestorOf(hit));
    const qint64 type = m_message.type;
    if (onContent && (type == 6 || type == -4) && (m_look.failed)) {
        if (m_ctx->resend)
            m_ctx->resend(m_message);
        return;
    }
    // Type -2 is left out because a picture still being sent opens on a long press. A tap on it
    // goes on to tap(), which resends it if it is own and has failed.
    if (onContent && (type == 2 || type == 4 || type == -3 || type == 6 || type == -4)) {
        launchFile();
        return;
    }
    tap();
}

} // namespace zara::chatting
