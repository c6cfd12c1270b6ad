/*
 * Builds the strips that stand over the composer during a reply or an edit. Both constructors give
 * the widget the same white background with a top rule, stack two text lines in a stretching
 * column and end the row with a round clear mark. A click on that mark only emits cancelled();
 * neither banner hides or deletes itself, so its owner has to end the reply or the edit. For a
 * reply, the static title() and preview() work out the wording, and titleText() and previewText()
 * read it back from the labels.
 */
#include "chatting/screens/internal_bubble/reply_banners.h"

#include "chatting/localization/chat_texts.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/internal_bubble/bubble_rules.h"
#include "chatting/screens/text/chat_html_text.h"
#include "chatting/screens/text/chat_text_colour.h"
#include "ui/images/network_picture.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

// A round grey clear mark that reports a click.
class ClearButton final : public QWidget
{
public:
    // onTap must hold a callable, because the release handler calls it without a check. The size
    // is cut to whole pixels, so 20.8 gives a 20 pixel circle.
    ClearButton(double size, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("BannerClose"));
        setFixedSize(int(size), int(size));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::of(ChattingStyle::placeholderGrey));
        p.drawEllipse(rect());
        p.setPen(QPen(Qt::white, 1.6));
        // The cross is inset by 32 % on each side: in a 20 pixel button its strokes run from 6.4
        // to 13.6.
        const QRectF r = QRectF(rect()).adjusted(width() * 0.32, height() * 0.32, -width() * 0.32,
                                                 -height() * 0.32);
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Qt sends the release to the widget that took the press even when the pointer has left
        // it, so the position is checked: dragging off the mark before letting go cancels the
        // click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

QLabel *line(const QString &text, double size, int weight, QRgb colour, QWidget *parent)
{
    auto *l = ChatTextColour::plainLabel(text, AppFonts::inter(size, weight), colour, parent);
    // A label without word wrap asks for at least the width of its text. This explicit minimum
    // lets the layout squeeze it, so a long message can't force the whole banner wider.
    l->setMinimumWidth(1);
    return l;
}

void whiteWithRule(QWidget *w)
{
    // A QWidget subclass paints a style sheet background only with this attribute. The rule
    // selects by object name so that the border stays off the child labels; the name and the
    // selector must change together.
    w->setAttribute(Qt::WA_StyledBackground);
    w->setObjectName(QStringLiteral("ComposerBanner"));
    w->setStyleSheet(QStringLiteral("#ComposerBanner{background:white;border-top:1px solid %1;}")
                         .arg(ChattingStyle::hex(ChattingStyle::divider)));
}

} // namespace

QString ReplyBanner::title(const ChatDetail &target, qint64 myId, bool vietnamese)
{
    // Ownership is decided by id alone, so the user's own full name is not shown here.
    const QString who = target.senderId == myId
                            ? ChatTexts::edition(vietnamese).text(ChatText::yourselfLower)
                            : target.user.fullName;
    return ChatTexts::edition(vietnamese).text(ChatText::replyingTo) + who;
}

QString ReplyBanner::preview(const ChatDetail &target, bool vietnamese)
{
    QString prefix;
    // Types other than 2, 4 and 6 get no prefix, and the content stands alone.
    if (target.type == 2)
        prefix = ChatTexts::edition(vietnamese).text(ChatText::imageColon);
    else if (target.type == 4)
        prefix = ChatTexts::edition(vietnamese).text(ChatText::fileColon);
    else if (target.type == 6)
        prefix = QStringLiteral("Video: ");
    return prefix + ChatHtmlText::documentText(target.content, ChatHtmlText::RowLength);
}

ReplyBanner::ReplyBanner(const ChatDetail &target, qint64 myId, bool vietnamese,
                         std::function<double(double)> sy, QWidget *parent)
    : QWidget(parent)
{
    whiteWithRule(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(
        int(sy(ChattingStyle::composerBannerSide)), int(sy(ChattingStyle::composerBannerPaddingV)),
        int(sy(ChattingStyle::composerBannerSide)), int(sy(ChattingStyle::composerBannerPaddingV)));
    row->setSpacing(int(sy(ChattingStyle::composerBannerGap)));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(ChattingStyle::composerBannerTextGap);
    m_title = line(title(target, myId, vietnamese), sy(14), 500, AppColors::black, this);
    // simplified() turns line breaks and runs of spaces into single spaces, so "a\n  b" shows as
    // "a b" on one line. previewText() returns this collapsed form, which can differ from what
    // preview() returns.
    m_preview = line(preview(target, vietnamese).simplified(), sy(14), 400, 0x66000000, this);
    texts->addWidget(m_title);
    texts->addWidget(m_preview);
    row->addLayout(texts, 1);
    // Without a remote picture m_thumb stays null, so callers of thumbnail() must expect null.
    if (target.type == 2 && !target.href.isEmpty() && !bubble::isLocalPath(target.href)) {
        auto *thumb = new NetworkPicture(target.href, NetworkPicture::Fit::cover, this);
        thumb->setFixedSize(int(sy(ChattingStyle::quoteThumb)), int(sy(ChattingStyle::quoteThumb)));
        m_thumb = thumb;
        row->addWidget(thumb);
    }
    m_close = new ClearButton(
        sy(20), [this] { Q_EMIT cancelled(); }, this);
    row->addWidget(m_close);
}

QString ReplyBanner::titleText() const
{
    return m_title->text();
}

QString ReplyBanner::previewText() const
{
    return m_preview->text();
}

EditBanner::EditBanner(const QString &original, std::function<double(double)> sy, QWidget *parent)
    : QWidget(parent)
{
    whiteWithRule(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(
        int(sy(ChattingStyle::composerBannerSide)), int(sy(ChattingStyle::composerBannerPaddingV)),
        int(sy(ChattingStyle::composerBannerSide)), int(sy(ChattingStyle::composerBannerPaddingV)));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(ChattingStyle::composerBannerTextGap);
    texts->addWidget(line(QStringLiteral("Edit message"), sy(14), 500, AppColors::black, this));
    // The text is copied into the label once; later changes to the message do not reach an open
    // banner.
    texts->addWidget(line(original.simplified(), sy(14), 400, 0x66000000, this));
    row->addLayout(texts, 1);
    m_close = new ClearButton(
        sy(20), [this] { Q_EMIT cancelled(); }, this);
    row->addWidget(m_close);
}

} // namespace zara::chatting
