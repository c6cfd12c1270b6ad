#include "chatting/screens/internal_bubble/internal_chat_item.h"

#include "chatting/local_files/chat_local_files.h"
#include "chatting/localization/chat_texts.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/content/chat_selectable_text.h"
#include "chatting/screens/content/expandable_html_system.h"
#include "chatting/screens/content/expandable_markdown.h"
#include "chatting/screens/content/expandable_text.h"
#include "chatting/screens/reactions/reaction_trigger.h"
#include "chatting/screens/text/chat_links.h"
#include "chatting/screens/text/chat_text_colour.h"
#include "ui/dates/date_time_extension.h"
#include "ui/images/my_network_avatar.h"
#include "ui/images/network_picture.h"
#include "ui/swipe/swipable.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QDebug>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

QLabel *label(const QString &text, double size, QRgb colour, int weight, QWidget *parent)
{
    // Palette colours: a style sheet per label costs a style pass while scrolling.
    auto *l = new PlainLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(AppFonts::inter(size, weight));
    ChatTextColour::apply(l, colour);
    return l;
}

// The bubble's shape: four radii, a background, an optional border and a faint shadow.
class BubbleFrame final : public QWidget
{
public:
    BubbleFrame(bubble::Corners corners, QColor fill, std::optional<QColor> border,
                double borderWidth, bool shadow, QWidget *parent)
        : QWidget(parent)
        , m_corners(corners)
        , m_fill(fill)
        , m_border(border)
        , m_borderWidth(borderWidth)
        , m_shadow(shadow)
    {
        setObjectName(QStringLiteral("InternalBubble"));
        setAttribute(Qt::WA_TranslucentBackground);
    }

    QPainterPath shape(QRectF r) const
    {
        QPainterPath p;
        const auto &c = m_corners;
        p.moveTo(r.left() + c.topLeft, r.top());
        p.lineTo(r.right() - c.topRight, r.top());
        p.quadTo(r.right(), r.top(), r.right(), r.top() + c.topRight);
        p.lineTo(r.right(), r.bottom() - c.bottomRight);
        p.quadTo(r.right(), r.bottom(), r.right() - c.bottomRight, r.bottom());
        p.lineTo(r.left() + c.bottomLeft, r.bottom());
        p.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - c.bottomLeft);
        p.lineTo(r.left(), r.top() + c.topLeft);
        p.quadTo(r.left(), r.top(), r.left() + c.topLeft, r.top());
        p.closeSubpath();
        return p;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5);
        if (m_shadow)
            painter.fillPath(shape(r.translated(0, 1)),
                             AppColors::of(ChattingStyle::internalShadow));
        painter.fillPath(shape(r), m_fill);
    }

public:
    void paintBorder(QPainter &painter) const
    {
        if (!m_border)
            return;
        QRectF r = QRectF(rect()).adjusted(m_borderWidth / 2, m_borderWidth / 2, -m_borderWidth / 2,
                                           -1.5 - m_borderWidth / 2);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(*m_border, m_borderWidth));
        painter.drawPath(shape(r));
    }

private:
    bubble::Corners m_corners;
    QColor m_fill;
    std::optional<QColor> m_border;
    double m_borderWidth;
    bool m_shadow;
};

// Draws the bubble's border over its content.
class BorderOverlay final : public QWidget
{
public:
    explicit BorderOverlay(BubbleFrame *frame)
        : QWidget(frame)
        , m_frame(frame)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        frame->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            setGeometry(m_frame->rect());
            raise();
        }
        return false;
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_frame->paintBorder(painter);
    }

private:
    BubbleFrame *m_frame;
};

// Calls its action on a left click (press and release inside).
class Tappable : public QObject
{
public:
    Tappable(QWidget *target, std::function<void()> action)
        : QObject(target)
        , m_action(std::move(action))
    {
        target->installEventFilter(this);
        target->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            auto *w = static_cast<QWidget *>(watched);
            if (mouse->button() == Qt::LeftButton &&
                w->rect().contains(mouse->position().toPoint())) {
                m_action();
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

// A label on a rounded fill (a circle when the radius is half its height).
class Pill final : public PlainLabel
{
public:
    Pill(const QString &text, QColor fill, double radius, QWidget *parent)
        : PlainLabel(text, parent)
        , m_fill(fill)
        , m_radius(radius)
    {
        setTextFormat(Qt::PlainText);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_fill);
        const double r = std::min(m_radius, height() / 2.0);
        painter.drawRoundedRect(QRectF(rect()), r, r);
        painter.end();
        QLabel::paintEvent(event);
    }

private:
    QColor m_fill;
    double m_radius;
};

// A box on a fill with its own left and right corner radii.
class Panel final : public QWidget
{
public:
    Panel(QColor fill, double left, double right, QWidget *parent)
        : QWidget(parent)
        , m_fill(fill)
        , m_left(left)
        , m_right(right)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        QPainterPath p;
        p.moveTo(r.left() + m_left, r.top());
        p.lineTo(r.right() - m_right, r.top());
        p.quadTo(r.right(), r.top(), r.right(), r.top() + m_right);
        p.lineTo(r.right(), r.bottom() - m_right);
        p.quadTo(r.right(), r.bottom(), r.right() - m_right, r.bottom());
        p.lineTo(r.left() + m_left, r.bottom());
        p.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - m_left);
        p.lineTo(r.left(), r.top() + m_left);
        p.quadTo(r.left(), r.top(), r.left() + m_left, r.top());
        painter.fillPath(p, m_fill);
    }

private:
    QColor m_fill;
    double m_left;
    double m_right;
};

const QRegularExpression &tokenPattern()
{
    static const QRegularExpression pattern(QStringLiteral("(https?:\\/\\/[^\\s]+)|(@[\\w]+)"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QString normalise(QString text)
{
    using RE = QRegularExpression;
    const auto ci = RE::CaseInsensitiveOption;
    text.replace(RE(QStringLiteral("<br\\s*/?>"), ci), QStringLiteral("\n"));
    text.replace(RE(QStringLiteral("<b>(.*?)</b>"), ci), QStringLiteral("**\\1**"));
    text.replace(RE(QStringLiteral("<i>(.*?)</i>"), ci), QStringLiteral("_\\1_"));
    text.replace(RE(QStringLiteral("<[^>]+>"), ci), QString());
    return text;
}

bool isMarkdown(const QString &text)
{
    static const QRegularExpression forms(
        QStringLiteral("```[\\s\\S]*?```|\\*{1,2}.*?\\*{1,2}|`.*?`"),
        QRegularExpression::MultilineOption);
    return forms.match(text).hasMatch() || bubble::extractFirstCodeLang(text).has_value();
}

} // namespace

// ---------------------------------------------------------------------------------------------

InternalChatItem::InternalChatItem(std::shared_ptr<const BubbleContext> context,
                                   const ChatDetail &message, const ChatDetail *newer,
                                   const ChatDetail *older, QWidget *parent)
    : QWidget(parent)
    , m_ctx(std::move(context))
    , m_message(message)
{
    setObjectName(QStringLiteral("InternalChatItem"));
    m_isMine = message.senderId == m_ctx->me.id;
    m_layout = bubble::layoutOf(message, m_isMine);
    const QDateTime now = QDateTime::currentDateTime();
    m_time = bubble::mainTime(message, now);
    m_grouping = bubble::groupingOf(message, newer, older, now);
    m_corners = bubble::cornersOf(message, m_isMine, m_grouping, older);
    if (m_layout == bubble::Layout::updateNotice)
        buildUpdateNotice();
    else
        buildBubbleRow();
    // Space under the gap of runs: newer neighbour decides the status line's gap.
    if (m_status) {
        const bool sameRunBelow = newer && newer->senderId == message.senderId && newer->type != 0;
        m_status->setContentsMargins(0, 0, 0,
                                     int(sameRunBelow ? v(ChattingStyle::statusGapInRun)
                                                      : v(ChattingStyle::statusGapAfterRun)));
    }
    if (m_frame) {
        const double below = bubble::spaceBelow(message, newer);
        if (auto *box = qobject_cast<QBoxLayout *>(m_frame->parentWidget()->layout()))
            box->addSpacing(int(v(below)));
    }
}

double InternalChatItem::v(double units) const
{
    return m_ctx->sy(units);
}

double InternalChatItem::h(double units) const
{
    return m_ctx->sx(units);
}

int InternalChatItem::windowWidth() const
{
    if (m_ctx->windowWidth)
        return m_ctx->windowWidth();
    return 1200;
}

QLabel *InternalChatItem::chip(const QString &text, double font, QRgb colour, QWidget *parent)
{
    auto *l = new Pill(text, Qt::white, v(16), parent);
    l->setFont(AppFonts::inter(v(font)));
    ChatTextColour::apply(l, colour);
    l->setContentsMargins(ChattingStyle::systemLabelPadding);
    return l;
}

void InternalChatItem::buildUpdateNotice()
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, int(v(ChattingStyle::updatedNoticeBottom)));
    const QString text = ChatTexts::edition(m_ctx->vietnamese).text(ChatText::youUpdated);
    auto *line = label(text, v(14), 0x66000000, 500, this);
    line->setObjectName(QStringLiteral("UpdateNotice"));
    line->setAlignment(Qt::AlignCenter);
    new Tappable(line, [this] {
        if (m_ctx->onOpenProfile)
            m_ctx->onOpenProfile(m_message);
    });
    box->addWidget(line);
}

void InternalChatItem::buildBubbleRow()
{
    auto *outer = new QVBoxLayout(this);
    const bool system = m_layout == bubble::Layout::system;
    outer->setContentsMargins(
        0, 0, m_isMine && !system ? int(h(ChattingStyle::ownBubbleRight)) : 0,
        int(system ? v(ChattingStyle::systemGapBelow) : v(ChattingStyle::itemGapBelow)));
    outer->setSpacing(0);
    if (m_grouping.dateChip) {
        m_dateChip = new Pill(bubble::formatDateOnly(m_time, QDate::currentDate()),
                              AppColors::of(ChattingStyle::dateChipFill),
                              ChattingStyle::dateChipRadius, this);
        m_dateChip->setFont(AppFonts::inter(v(12)));
        ChatTextColour::apply(m_dateChip, AppColors::white);
        m_dateChip->setContentsMargins(ChattingStyle::dateChipPadding);
        m_dateChip->setObjectName(QStringLiteral("DateChip"));
        outer->addSpacing(int(v(ChattingStyle::dateChipGap)));
        outer->addWidget(m_dateChip, 0, Qt::AlignHCenter);
        outer->addSpacing(int(v(ChattingStyle::dateChipGap)));
    }
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    outer->addLayout(row);

    QWidget *column = buildColumn();
    if (system) {
        row->addStretch(1);
        row->addWidget(column, 10);
        row->addStretch(1);
        return;
    }
    if (!m_isMine) {
        const int side = int(v(50));
        if (!m_grouping.joinedAbove) {
            MyNetworkAvatar::Options options;
            options.url = m_message.user.avatar;
            options.name = m_message.user.fullName;
            options.size = 50;
            options.onTap = [this] {
                if (m_ctx->onOpenProfile)
                    m_ctx->onOpenProfile(m_message);
            };
            auto *avatar = new MyNetworkAvatar(m_ctx->sy, options, this);
            avatar->setFixedSize(side, side);
            m_avatar = avatar;
            row->addWidget(avatar, 0, Qt::AlignTop);
        } else {
            row->addSpacing(side);
        }
        row->addSpacing(int(v(ChattingStyle::avatarGap)));
        row->addWidget(column, 0, Qt::AlignTop | Qt::AlignLeft);
        row->addStretch(1);
    } else {
        row->addStretch(1);
        row->addWidget(column, 0, Qt::AlignTop | Qt::AlignRight);
    }
}

QWidget *InternalChatItem::buildColumn()
{
    const bool system = m_layout == bubble::Layout::system;
    auto *column = new QWidget(this);
    column->setObjectName(QStringLiteral("BubbleColumn"));
    auto *box = new QVBoxLayout(column);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    const Qt::Alignment side = m_isMine ? Qt::AlignRight : Qt::AlignLeft;
    const qint64 type = m_message.type;

    // Sender chip over pictures and videos at the start of a run.
    if (!m_grouping.joinedAbove && (type == 6 || (type == 2 && !m_isMine))) {
        auto *name = chip(m_message.user.fullName, 13, 0xCC000000, column);
        name->setObjectName(QStringLiteral("SenderChip"));
        box->addWidget(name, 0, side);
        box->addSpacing(int(v(ChattingStyle::senderChipGap)));
    }

    auto *holder = new QWidget(column);
    auto *holderBox = new QVBoxLayout(holder);
    holderBox->setContentsMargins(0, 0, 0, 0);
    holderBox->setSpacing(0);
    m_frame = buildFrame();
    m_frame->setParent(holder);
    // Wrapped texts need their height at the bubble's final width: fix both once.
    m_frame->ensurePolished();
    const int width = std::min(m_frame->maximumWidth(), m_frame->sizeHint().width() + int(h(4)));
    m_frame->setFixedWidth(width);
    QLayout *inside = m_frame->layout();
    m_frame->setFixedHeight(inside->hasHeightForWidth() ? inside->totalHeightForWidth(width)
                                                        : m_frame->sizeHint().height());
    QWidget *framed = m_frame;
    if (m_ctx->menuActions && !system) {
        m_menu = new RightClickCopyText(m_frame, m_ctx->menuActions(m_message, m_isMine, this),
                                        int(type), m_isMine, holder);
        m_menu->setObjectName(QStringLiteral("BubbleMenu"));
        framed = m_menu;
    }
    holderBox->addWidget(framed, 0, side);
    if (!system && m_ctx->emote) {
        m_reactionRow = buildReactionRow(holder);
        if (m_reactionRow) {
            holderBox->addSpacing(-(bubble::isAttachment(type)
                                        ? ChattingStyle::reactionOverlapAttachment
                                        : ChattingStyle::reactionOverlap));
            holderBox->addWidget(m_reactionRow, 0, Qt::AlignRight);
        }
    }
    box->addWidget(holder, 0, side);

    if (type == 6 || type == -3 || type == 2) {
        auto *time =
            chip(bubble::shortTime(m_time, QDateTime::currentDateTime(), m_ctx->vietnamese), 12,
                 AppColors::black, column);
        time->setObjectName(QStringLiteral("TimeChip"));
        box->addWidget(time, 0, side);
    }

    if (m_message.loading || m_message.error) {
        QString text;
        QRgb colour = 0x66000000;
        if (m_message.loading) {
            text = ChatTexts::edition(m_ctx->vietnamese).text(ChatText::sending);
        } else {
            colour = ChattingStyle::internalBubbleRed;
            if (system)
                text = QStringLiteral("Gửi lỗi");
            else
                text = ChatTexts::edition(m_ctx->vietnamese).text(ChatText::tapToResend);
        }
        m_status = label(text, v(12), colour, 400, column);
        m_status->setObjectName(QStringLiteral("StatusLine"));
        box->addWidget(m_status, 0, side);
        if (m_message.error && !system)
            new Tappable(m_status, [this] { resend(); });
    }

    // A tap on the bubble of a failed message resends it (pictures resend from their tile).
    if (m_message.error && type != 2 && type != -2)
        new Tappable(m_frame, [this] { resend(); });

    if (system)
        return column;

    Swipable::Params params;
    params.maxOffset = v(72);
    params.enable = !m_message.loading && !m_message.error;
    params.horizontalDirection = m_isMine ? SwipableDirection::end : SwipableDirection::start;
    params.onSwiped = [this](QPointF) {
        if (m_ctx->onReply)
            m_ctx->onReply(m_message);
    };
    m_swipe = new Swipable(column, params, this);
    return m_swipe;
}

QWidget *InternalChatItem::buildFrame()
{
    const bool system = m_layout == bubble::Layout::system;
    const qint64 type = m_message.type;
    QColor fill = m_isMine ? QColor::fromRgba(ChattingStyle::bubbleOwnFill)
                           : QColor::fromRgba(ChattingStyle::bubbleOtherFill);
    if (bubble::isHighlighted(type))
        fill = QColor::fromRgba(m_isMine ? ChattingStyle::bubbleOwnHighlight
                                         : ChattingStyle::bubbleOtherHighlight);
    if (system)
        fill = Qt::transparent;
    std::optional<QColor> border;
    if (m_message.error)
        border = QColor::fromRgba(ChattingStyle::internalBubbleRed);
    else if (bubble::isHighlighted(type))
        border = QColor::fromRgba(m_isMine ? ChattingStyle::bubbleOwnHighlightBorder
                                           : ChattingStyle::bubbleOtherHighlightBorder);
    const bubble::Corners c = m_corners;
    bubble::Corners scaled{v(c.topLeft), v(c.topRight), v(c.bottomRight), v(c.bottomLeft)};
    auto *frame = new BubbleFrame(scaled, fill, border, v(2), !system, nullptr);
    new BorderOverlay(frame);
    const int maxWidth = system ? int(windowWidth() * (type == 2 ? 0.6 : 0.8))
                                : std::max(int(h(120)), windowWidth() / 3);
    frame->setMaximumWidth(maxWidth);

    auto *box = new QVBoxLayout(frame);
    const bool attachment = bubble::isAttachment(type);
    box->setContentsMargins(0, attachment ? 0 : int(v(ChattingStyle::bodyTopGap)), 0, 0);
    box->setSpacing(0);
    if (!m_isMine && !system && !m_grouping.joinedAbove && type != 2 && type != 6) {
        m_senderName = label(m_message.user.fullName, v(13), 0xCC000000, 400, frame);
        m_senderName->setObjectName(QStringLiteral("SenderName"));
        m_senderName->setContentsMargins(int(h(ChattingStyle::senderNameSide)),
                                         int(v(ChattingStyle::senderNameTop)),
                                         int(h(ChattingStyle::senderNameSide)), 0);
        box->addWidget(m_senderName);
    }
    if (bubble::showsQuote(m_message) || (system && m_message.quoted)) {
        if (QWidget *quote = buildQuote(frame))
            box->addWidget(quote);
    }
    QWidget *content = buildContent(frame);
    content->setObjectName(QStringLiteral("BubbleContent"));
    auto *contentBox = new QVBoxLayout;
    const int sideMargin = attachment ? 0 : int(h(ChattingStyle::contentSide));
    contentBox->setContentsMargins(sideMargin, 0, sideMargin,
                                   attachment ? 0 : int(v(ChattingStyle::contentBottom)));
    contentBox->addWidget(content);
    box->addLayout(contentBox);
    return frame;
}

QWidget *InternalChatItem::buildQuote(QWidget *parent)
{
    const ChatDetail &q = *m_message.quoted;
    auto *quote = new QWidget(parent);
    quote->setObjectName(QStringLiteral("QuoteBlock"));
    auto *row = new QHBoxLayout(quote);
    row->setContentsMargins(int(h(ChattingStyle::quoteSide)), int(h(ChattingStyle::quoteTop)),
                            int(h(ChattingStyle::quoteSide)), 0);
    row->setSpacing(0);
    auto *bar = new Panel(m_isMine ? AppColors::of(ChattingStyle::quoteBarOwn) : QColor(Qt::gray),
                          v(ChattingStyle::quoteBarRadius), 0, quote);
    bar->setFixedSize(int(h(ChattingStyle::quoteBarWidth)), int(v(ChattingStyle::quoteBarHeight)));
    row->addWidget(bar);
    auto *box = new Panel(
        AppColors::of(m_isMine ? ChattingStyle::quoteFillOwn : ChattingStyle::quoteFillOther), 0,
        v(8), quote);
    box->setObjectName(QStringLiteral("QuoteBox"));
    auto *inner = new QHBoxLayout(box);
    inner->setContentsMargins(
        int(h(ChattingStyle::quotePaddingH)), int(v(ChattingStyle::quotePaddingV)),
        int(h(ChattingStyle::quotePaddingH)), int(v(ChattingStyle::quotePaddingV)));
    inner->setSpacing(int(h(ChattingStyle::quoteGap)));
    const QString thumb = bubble::quoteThumb(q);
    if (!thumb.isEmpty()) {
        // Quoted pictures always come from the server: through the image cache.
        auto *picture = new NetworkPicture(thumb, NetworkPicture::Fit::cover, box);
        picture->setFixedSize(int(h(ChattingStyle::quoteThumb)), int(h(ChattingStyle::quoteThumb)));
        inner->addWidget(picture);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(int(v(ChattingStyle::quoteTextGap)));
    m_quoteSender = label(bubble::quoteSender(m_message, m_isMine, m_ctx->vietnamese), v(14),
                          AppColors::black, 600, box);
    m_quoteSender->setObjectName(QStringLiteral("QuoteSender"));
    const QString preview = bubble::quotePreview(q, m_ctx->vietnamese);
    m_quotePreview = label(preview, v(14), AppColors::black, 400, box);
    m_quotePreview->setObjectName(QStringLiteral("QuotePreview"));
    const int textWidth = std::max(int(h(80)), windowWidth() / 3 - int(h(80)));
    m_quoteSender->setMaximumWidth(textWidth);
    m_quotePreview->setMaximumWidth(textWidth);
    m_quotePreview->setText(
        m_quotePreview->fontMetrics().elidedText(preview.simplified(), Qt::ElideRight, textWidth));
    texts->addWidget(m_quoteSender);
    texts->addWidget(m_quotePreview);
    inner->addLayout(texts, 1);
    row->addWidget(box, 1);
    new Tappable(quote, [this] {
        if (m_ctx->onTapQuote && m_message.quoted)
            m_ctx->onTapQuote(*m_message.quoted);
    });
    return quote;
}

QWidget *InternalChatItem::buildContent(QWidget *parent)
{
    switch (m_message.type) {
    case 2:
        if (m_message.thumb.startsWith(QLatin1String("http")))
            return buildPicture(parent);
        return buildText(parent);
    case -2:
        return buildPicture(parent);
    case 6:
    case -4:
        return buildVideo(parent);
    case 4:
    case -3:
        return buildFileRow(parent);
    default:
        return buildText(parent);
    }
}

QWidget *InternalChatItem::buildText(QWidget *parent)
{
    auto *column = new QWidget(parent);
    auto *box = new QVBoxLayout(column);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    const bool system = m_message.user.id == bubble::kSystemUserId;
    const QString content = m_message.content;
    if (content.isEmpty()) {
        box->setContentsMargins(ChattingStyle::emptyBodyPadding);
        box->addWidget(label(ChatTexts::edition(m_ctx->vietnamese).text(ChatText::noData), v(12),
                             0x99000000, 400, column));
    } else {
        const QString text = normalise(content);
        if (system && isMarkdown(text)) {
            box->addWidget(new ExpandableMarkdown(m_message.createdAtFormat, text, m_ctx->sy,
                                                  m_ctx->sx, column));
        } else if (system) {
            box->addWidget(new ExpandableHtmlSystem(m_message.createdAtFormat, text, int(v(20)),
                                                    m_ctx->sy, m_ctx->sx, column));
        } else {
            QList<ChatTextSpan> spans;
            int at = 0;
            auto it = tokenPattern().globalMatch(text);
            while (it.hasNext()) {
                const auto match = it.next();
                if (match.capturedStart() > at)
                    spans << ChatTextSpan{text.mid(at, match.capturedStart() - at)};
                ChatTextSpan span{match.captured(0)};
                span.colour = ChattingStyle::internalBubbleLink;
                if (match.captured(0).startsWith(u'@')) {
                    span.weight = 500;
                    span.link = QUrl(QStringLiteral("mention:") + match.captured(0).mid(1));
                } else {
                    span.link = QUrl(match.captured(0));
                }
                spans << span;
                at = int(match.capturedEnd());
            }
            if (at < text.size())
                spans << ChatTextSpan{text.mid(at)};
            const int collapsed =
                int(v(m_message.user.fullName == QLatin1String("System") ? 20 : 225));
            auto *body = new ExpandableText(spans, collapsed, m_ctx->sy, column);
            body->setObjectName(QStringLiteral("MessageText"));
            connect(body->text(), &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
                if (url.scheme() != QLatin1String("mention"))
                    return;
                const QString name = url.path();
                for (const ChatUserSuggested &member : m_ctx->members) {
                    if (member.username.toLower() == name.toLower()) {
                        if (member.id != -1 && m_ctx->onUsernameTap)
                            m_ctx->onUsernameTap(name);
                        return;
                    }
                }
            });
            box->addWidget(body);
        }
    }
    if (m_message.isEdited != 0) {
        box->addSpacing(int(v(ChattingStyle::footnoteGap)));
        box->addWidget(label(ChatTexts::edition(m_ctx->vietnamese).text(ChatText::edited), v(10),
                             0xFF9E9E9E, 400, column));
    }
    if (m_message.isMsgForward > 0) {
        box->addSpacing(int(v(ChattingStyle::footnoteGap)));
        box->addWidget(
            label(ChatTexts::edition(m_ctx->vietnamese).text(ChatText::forwardedMessages), v(10),
                  0xFF9E9E9E, 400, column));
    }
    if (m_message.type != 6 && m_message.type != 2 && !system) {
        auto *time =
            label(bubble::shortTime(m_time, QDateTime::currentDateTime(), m_ctx->vietnamese),
                  h(8) + 2, AppColors::black, 400, column);
        time->setObjectName(QStringLiteral("MessageTime"));
        time->setContentsMargins(0, int(v(ChattingStyle::timePadding)), 0,
                                 int(v(ChattingStyle::timePadding)));
        box->addWidget(time);
    }
    return column;
}

QWidget *InternalChatItem::buildPicture(QWidget *parent)
{
    const int width = std::max(int(h(160)), windowWidth() / 3);
    const bool local = m_message.type == -2 || bubble::isLocalPath(m_message.href);
    NetworkPicture *picture = nullptr;
    if (local && bubble::mayUseLocalFile(m_message) && !m_message.href.isEmpty()) {
        // Built on this computer: the file the user picked.
        picture = new NetworkPicture(QString(), NetworkPicture::Fit::cover, parent);
        picture->setImage(ChatLocalFiles::mayRead(m_message.href) ? QImage(m_message.href)
                                                                  : QImage());
        m_readLocalFile = true;
    } else {
        picture = new NetworkPicture(m_message.href, NetworkPicture::Fit::cover, parent);
    }
    picture->setObjectName(QStringLiteral("PictureTile"));
    picture->setRadius(v(8));
    picture->setMaximumWidth(width);
    picture->setMinimumSize(std::min(width, int(h(ChattingStyle::pictureMinWidth))),
                            int(v(ChattingStyle::pictureMinHeight)));
    picture->setMaximumHeight(int(v(ChattingStyle::pictureMaxHeight)));
    picture->setOnTap([this, picture] {
        if (m_message.error) {
            resend();
            return;
        }
        if (m_ctx->onOpenAttachment) {
            m_ctx->onOpenAttachment(m_message, picture);
            return;
        }
        if (!m_message.loading && m_message.href.startsWith(QLatin1String("http")))
            ChatLinks::open(QUrl(m_message.href));
    });
    if (failedOwnImage() && m_ctx->onDeleteFailed) {
        m_longPress = new QTimer(this);
        m_longPress->setSingleShot(true);
        m_longPress->setInterval(500);
        connect(m_longPress, &QTimer::timeout, this, [this] {
            m_longPressFired = true;
            m_ctx->onDeleteFailed(m_message);
        });
        m_longPressTile = picture;
        picture->installEventFilter(this);
    }
    const auto showFailure = [this, picture](NetworkPicture::State state) {
        if (state != NetworkPicture::State::failed ||
            picture->findChild<QLabel *>(QStringLiteral("PictureFailed")))
            return;
        auto *failed = label(ChatTexts::edition(m_ctx->vietnamese).text(ChatText::cannotLoadImage),
                             v(14), ChattingStyle::internalBubbleRed, 400, picture);
        failed->setObjectName(QStringLiteral("PictureFailed"));
        failed->setAlignment(Qt::AlignCenter);
        failed->setAttribute(Qt::WA_TransparentForMouseEvents);
        failed->setGeometry(picture->rect());
        picture->installEventFilter(this);
        failed->show();
    };
    showFailure(picture->state());
    connect(picture, &NetworkPicture::stateChanged, this, showFailure);
    if (m_message.loading)
        progressOverlay(picture);
    return picture;
}

QWidget *InternalChatItem::buildVideo(QWidget *parent)
{
    QWidget *tile = nullptr;
    if (m_message.type == 6 && !m_message.thumb.isEmpty() &&
        !bubble::isLocalPath(m_message.thumb)) {
        auto *picture = new NetworkPicture(m_message.thumb, NetworkPicture::Fit::cover, parent);
        picture->setRadius(v(8));
        tile = picture;
    } else if (m_message.type == -4 && m_message.thumbVideo && !m_message.thumbVideo->isEmpty()) {
        auto *picture = new NetworkPicture(QString(), NetworkPicture::Fit::cover, parent);
        picture->setImage(QImage::fromData(*m_message.thumbVideo));
        tile = picture;
    } else {
        tile =
            new Panel(AppColors::of(ChattingStyle::videoTileFill),
                      v(ChattingStyle::videoTileRadius), v(ChattingStyle::videoTileRadius), parent);
    }
    tile->setObjectName(QStringLiteral("VideoTile"));
    tile->setFixedSize(std::min(int(h(ChattingStyle::videoMaxWidth)),
                                std::max(int(h(ChattingStyle::videoMinWidth)),
                                         windowWidth() / ChattingStyle::videoWindowShare)),
                       int(v(ChattingStyle::videoHeight)));
    if (!m_message.loading || !progressOverlay(tile)) {
        const bool preview = qobject_cast<NetworkPicture *>(tile) != nullptr;
        auto *play =
            label(QStringLiteral("▶"), v(36), preview ? 0xCCFFFFFF : 0x66000000, 400, tile);
        play->setAlignment(Qt::AlignCenter);
        play->setGeometry(tile->rect());
        play->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    new Tappable(tile, [this, tile] {
        if (m_message.error)
            resend();
        else if (m_ctx->onOpenAttachment)
            m_ctx->onOpenAttachment(m_message, tile);
        else if (m_message.href.startsWith(QLatin1String("http")))
            ChatLinks::open(QUrl(m_message.href));
    });
    return tile;
}

QWidget *InternalChatItem::buildFileRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("FileRow"));
    auto *box = new QHBoxLayout(row);
    box->setContentsMargins(
        int(h(ChattingStyle::fileRowPadding)), int(v(ChattingStyle::fileRowPadding)),
        int(h(ChattingStyle::fileRowPadding)), int(v(ChattingStyle::fileRowPadding)));
    box->setSpacing(ChattingStyle::fileRowGap);
    QString extension = m_message.fileName ? m_message.fileName->extension : QString();
    extension = extension.mid(extension.startsWith(u'.') ? 1 : 0).toUpper();
    auto *icon =
        new Pill(extension.isEmpty() ? QStringLiteral("⤓") : extension.left(4),
                 AppColors::of(ChattingStyle::fileIconFill), ChattingStyle::fileIconRadius, row);
    icon->setFont(AppFonts::inter(11, 700));
    ChatTextColour::apply(icon, AppColors::white);
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(ChattingStyle::fileIcon, ChattingStyle::fileIcon);
    box->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    if (m_message.fileName && !m_message.fileName->basename.isEmpty()) {
        auto *name = label(m_message.fileName->basename, v(16), AppColors::black, 700, row);
        name->setMaximumWidth(windowWidth() / ChattingStyle::fileNameWindowShare);
        texts->addWidget(name);
    }
    texts->addWidget(label(m_message.size, v(14), 0x80000000, 400, row));
    texts->addWidget(label(ChatTexts::edition(m_ctx->vietnamese).text(ChatText::clickToDownload),
                           v(16), 0x80000000, 400, row));
    box->addLayout(texts, 1);
    if (m_message.loading)
        progressOverlay(icon);
    new Tappable(row, [this, row] {
        if (m_message.error)
            resend();
        else if (m_ctx->onOpenAttachment)
            m_ctx->onOpenAttachment(m_message, row);
        else if (m_message.href.startsWith(QLatin1String("http")))
            ChatLinks::open(QUrl(m_message.href));
    });
    return row;
}

QWidget *InternalChatItem::progressOverlay(QWidget *over)
{
    const QString key = m_message.href.isEmpty() ? m_message.content : m_message.href;
    if (!m_ctx->sender || !m_ctx->sender->progress(key))
        return nullptr;
    auto *overlay = new Pill(QString(), AppColors::of(ChattingStyle::uploadOverlay), 0, over);
    overlay->setFont(AppFonts::inter(10, 300));
    ChatTextColour::apply(overlay, AppColors::white);
    overlay->setObjectName(QStringLiteral("UploadProgress"));
    overlay->setAlignment(Qt::AlignCenter);
    const auto show = [overlay](double percent) {
        overlay->setText(QString::number(qBound(0.0, percent, 100.0), 'f', 0) + u'%');
    };
    show(*m_ctx->sender->progress(key));
    connect(m_ctx->sender.data(), &InternalChatSender::progressChanged, overlay,
            [show, key](const QString &path, double percent) {
                if (path == key)
                    show(percent);
            });
    overlay->setGeometry(over->rect());
    over->installEventFilter(this);
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    return overlay;
}

QWidget *InternalChatItem::buildReactionRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("ReactionRow"));
    auto *box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(ChattingStyle::reactionRowGap);
    const bool reacted = !m_message.detailReacts.isEmpty();
    if (reacted) {
        m_summary = new ReactionTrigger(m_ctx->sx, m_ctx->sy, *m_ctx->emote, m_message, row);
        new Tappable(m_summary, [this] {
            if (m_ctx->onReactionsTapped)
                m_ctx->onReactionsTapped(m_message);
        });
        box->addWidget(m_summary);
    }
    auto *like = new Pill(QStringLiteral("👍"), Qt::white, v(11), row);
    like->setFont(AppFonts::inter(v(11)));
    like->setObjectName(QStringLiteral("LikeButton"));
    like->setAlignment(Qt::AlignCenter);
    like->setFixedSize(int(v(ChattingStyle::likeSize)), int(v(ChattingStyle::likeSize)));
    like->setCursor(Qt::PointingHandCursor);
    like->installEventFilter(this);
    like->setVisible(reacted);
    m_like = like;
    box->addWidget(like);
    row->setFixedHeight(int(v(ChattingStyle::likeSize)));
    return row;
}

bool InternalChatItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_like && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_ctx->onLikePressed)
            m_ctx->onLikePressed(m_message, mouse->globalPosition().toPoint(), m_frame);
        return true;
    }
    if (m_longPress && watched == m_longPressTile) {
        // Held down, the user's failed picture offers its delete sheet; the release that ends
        // the hold does not also resend it.
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_longPressFired = false;
            m_longPress->start();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_longPress->stop();
            if (std::exchange(m_longPressFired, false))
                return true;
        } else if (event->type() == QEvent::Leave) {
            m_longPress->stop();
        }
    }
    if (event->type() == QEvent::Resize) {
        if (auto *w = qobject_cast<QWidget *>(watched)) {
            for (const char *name : {"UploadProgress", "PictureFailed"}) {
                if (auto *overlay = w->findChild<QLabel *>(QString::fromLatin1(name),
                                                           Qt::FindDirectChildrenOnly))
                    overlay->setGeometry(w->rect());
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InternalChatItem::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    if (m_like)
        m_like->setVisible(true);
    QWidget::enterEvent(event);
}

void InternalChatItem::leaveEvent(QEvent *event)
{
    m_hover = false;
    if (m_like)
        m_like->setVisible(!m_message.detailReacts.isEmpty());
    QWidget::leaveEvent(event);
}

bool InternalChatItem::failedOwnImage() const
{
    return m_isMine && (m_message.type == 2 || m_message.type == -2) && m_message.error &&
           !m_message.loading;
}

void InternalChatItem::resend()
{
    qDebug().noquote() << "Resending chat:" << m_message.id;
    if (m_ctx->onResend)
        m_ctx->onResend(m_message);
}

QString InternalChatItem::dateChipText() const
{
    return m_dateChip ? m_dateChip->text() : QString();
}

QString InternalChatItem::senderNameText() const
{
    return m_senderName ? m_senderName->text() : QString();
}

QString InternalChatItem::statusText() const
{
    return m_status ? m_status->text() : QString();
}

QWidget *InternalChatItem::statusLine() const
{
    return m_status;
}

QString InternalChatItem::quoteSenderText() const
{
    return m_quoteSender ? m_quoteSender->text() : QString();
}

QString InternalChatItem::quotePreviewText() const
{
    return m_quotePreview ? m_quotePreview->text() : QString();
}

// ---------------------------------------------------------------------------------------------

InternalBubbleRows::InternalBubbleRows(std::shared_ptr<const BubbleContext> context,
                                       Messages messages)
    : m_ctx(std::move(context))
    , m_messages(std::move(messages))
{
}

QWidget *InternalBubbleRows::build(int index) const
{
    const QList<ChatDetail> &list = m_messages();
    if (index < 0 || index >= list.size())
        return new QWidget;
    const ChatDetail *newer = index > 0 ? &list[index - 1] : nullptr;
    const ChatDetail *older = index + 1 < list.size() ? &list[index + 1] : nullptr;
    return new InternalChatItem(m_ctx, list[index], newer, older);
}

int InternalBubbleRows::estimate(int index) const
{
    const QList<ChatDetail> &list = m_messages();
    if (index < 0 || index >= list.size())
        return 64;
    return bubble::isMedia(list[index].type) ? int(m_ctx->sy(220)) : int(m_ctx->sy(72));
}

} // namespace zara::chatting
