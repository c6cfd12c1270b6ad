/*
 * Builds a framed markdown message with a header above a panel of selectable text, and copies its
 * source on request. The constructor does all the building: MarkdownShape paints the frame and the
 * white panel, and the content is turned into styled spans for the text. The untouched source
 * stays in m_content, and that is what copy() puts on the clipboard, not the styled text. For
 * empty content only a notice is built, so the pointers to the frame and its parts stay null.
 * resizeEvent() keeps the frame's width limit in step with the window.
 */
#include "chatting/screens/content/expandable_markdown.h"

#include "chatting/localization/chat_texts.h"
#include "chatting/screens/chatting_icons.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/content/chat_selectable_text.h"
#include "chatting/screens/text/chat_markdown.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

// The block's two shapes: the frame, an outline in the accent colour with rounded corners, and
// the white panel under the header, rounded at the bottom only.
class MarkdownShape final : public QWidget
{
public:
    MarkdownShape(int radius, bool outline, QWidget *parent)
        : QWidget(parent)
        , m_radius(radius)
        , m_outline(outline)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen is one pixel wide and centred on the path, so the box is drawn in by half a
        // pixel to keep the whole line inside the widget. At 100 wide it runs from 0.5 to 99.5 and
        // fills the first and last pixel columns.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (m_outline) {
            painter.setPen(QColor::fromRgba(ChattingStyle::markdownFrame));
            painter.drawRoundedRect(box, m_radius, m_radius);
            return;
        }
        QPainterPath path;
        // The rounded box and the rectangle below overlap in the upper half. With the default
        // odd-even rule that overlap would count as outside and stay unpainted.
        path.setFillRule(Qt::WindingFill);
        path.addRoundedRect(box, m_radius, m_radius);
        path.addRect(box.adjusted(0, 0, 0, -box.height() / 2)); // square top corners
        painter.fillPath(path, QColor::fromRgba(ChattingStyle::panel));
    }

private:
    int m_radius;
    bool m_outline;
};

} // namespace

ExpandableMarkdown::ExpandableMarkdown(const QString &timeLabel, const QString &content,
                                       RelativeUnit sy, RelativeUnit sx, QWidget *parent)
    : QWidget(parent)
    , m_content(content)
    , m_language(ChatMarkdown::extractFirstCodeLang(content))
{
    setObjectName(QStringLiteral("ExpandableMarkdown"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Returning here leaves m_frame null, which resizeEvent() checks for.
    if (content.isEmpty()) {
        auto *empty = new PlainLabel(QStringLiteral("Không có nội dung"), this);
        empty->setObjectName(QStringLiteral("emptyMarkdown"));
        empty->setFont(AppFonts::inter(sy(ChattingStyle::emptyMarkdownFont)));
        outer->addWidget(empty);
        return;
    }
    const int radius = px(sy(ChattingStyle::markdownRadius));
    const int pad = px(sx(ChattingStyle::markdownPadding));
    m_frame = new MarkdownShape(radius, true, this);
    m_frame->setObjectName(QStringLiteral("markdownFrame"));
    auto *column = new QVBoxLayout(m_frame);
    const int border = ChattingStyle::markdownBorder;
    // Children paint over their parent, so without this margin the panel would cover the frame's
    // outline.
    column->setContentsMargins(border, border, border, border);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(pad, px(sy(ChattingStyle::markdownHeaderPaddingV)), pad,
                               px(sy(ChattingStyle::markdownHeaderPaddingV)));
    header->setSpacing(pad);
    // Takes the spare width, which pushes the time, chip and button to the right.
    header->addStretch(1);
    auto *time = new PlainLabel(timeLabel, m_frame);
    time->setTextFormat(Qt::PlainText);
    time->setFont(
        AppFonts::inter(sy(ChattingStyle::markdownTimeFont), ChattingStyle::markdownTimeWeight));
    header->addWidget(time);
    // The chip exists only when a code language was found, so chip() is also null for a message
    // with text but no such language.
    if (m_language) {
        m_chip = new PlainLabel(*m_language, m_frame);
        m_chip->setObjectName(QStringLiteral("codeLanguage"));
        // The language comes from the message itself; plain format shows any markup in it
        // literally.
        m_chip->setTextFormat(Qt::PlainText);
        m_chip->setFont(AppFonts::inter(sx(ChattingStyle::markdownTimeFont),
                                        ChattingStyle::markdownTimeWeight));
        QPalette chipPalette = m_chip->palette();
        chipPalette.setColor(QPalette::Window, QColor::fromRgba(ChattingStyle::codeBackground));
        m_chip->setPalette(chipPalette);
        // The palette's Window colour is painted only when the widget fills its own background.
        m_chip->setAutoFillBackground(true);
        m_chip->setContentsMargins(px(sx(ChattingStyle::markdownChipSide)), 0,
                                   px(sx(ChattingStyle::markdownChipSide)), 0);
        header->addWidget(m_chip);
    }
    m_copy = new QToolButton(m_frame);
    m_copy->setObjectName(QStringLiteral("copyMarkdown"));
    m_copy->setIcon(QIcon(ChattingIcons::resource(ChattingIcons::copy)));
    const int icon = px(sy(ChattingStyle::markdownCopyIcon));
    m_copy->setIconSize({icon, icon});
    m_copy->setAutoRaise(true);
    m_copy->setCursor(Qt::PointingHandCursor);
    connect(m_copy, &QToolButton::clicked, this, [this] { copy(); });
    header->addWidget(m_copy);
    column->addLayout(header);

    auto *panel = new MarkdownShape(radius, false, m_frame);
    panel->setObjectName(QStringLiteral("markdownPanel"));
    auto *inner = new QVBoxLayout(panel);
    inner->setContentsMargins(pad, pad, pad, pad);
    // The spans get the same code background colour as the chip.
    m_text = new ChatSelectableText(
        ChatMarkdown::markdownToSpans(content, ChattingStyle::codeBackground),
        AppFonts::inter(sy(ChattingStyle::bodyFont)), ChattingStyle::text,
        ChattingStyle::bodyLineHeight, panel);
    inner->addWidget(m_text);
    column->addWidget(panel);
    outer->addWidget(m_frame);
}

// Reports success only after reading the clipboard back, because setText() returns nothing that
// would tell of a failure. Each way out shows one toast, so callers need not show their own.
bool ExpandableMarkdown::copy()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const auto texts = ChatTexts::of(this);
    if (!clipboard) {
        MyToast::show(texts->text(ChatText::cannotCopyMessage), MyToastType::fail);
        return false;
    }
    clipboard->setText(m_content);
    if (clipboard->text() != m_content) {
        MyToast::show(texts->text(ChatText::cannotCopyMessage), MyToastType::fail);
        return false;
    }
    ChattingIcons::load();
    MyToast::show(texts->text(ChatText::copiedMessage), MyToastType::success,
                  MyToastDurationType::short_, QString::fromLatin1(ChattingIcons::copy));
    return true;
}

// The limit is a share of the window's width, not of this widget's, so the frame's own size does
// not feed back into it. With 60 %, a window 1001 wide gives 600, as the fraction is cut off. When
// this widget is itself the window no limit is set.
void ExpandableMarkdown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The block takes at most 60 % of the window's width.
    if (m_frame && window() != this)
        m_frame->setMaximumWidth(
            qMax(1, int(window()->width() * ChattingStyle::markdownMaxWidthShare)));
}

} // namespace zara::chatting
