/*
 * Lists pins as cards in a scrolling sheet, with an edit mode that reveals a bin on each card. The
 * constructor builds one card per pin through card(), and content() picks a picture, a file row or
 * text for it. Widgets are tagged with properties: eventFilter() reads "opens" and "pinIndex" to
 * decide what a tap does, and contentOf() finds a card's content by "pinContent". The list is
 * fixed at construction, so later changes to the pins do not reach an open sheet. Closing is left
 * to the onClose callback.
 */
#include "chatting/screens/pins/pinned_messages_sheet.h"

#include "chatting/localization/chat_texts.h"
#include "chatting/screens/chatting_icons.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/message_actions/message_actions.h"
#include "chatting/screens/pins/pin_media.h"
#include "chatting/screens/text/chat_html_text.h"
#include "data/utils/string_extension.h"
#include "ui/assets/kit_assets.h"
#include "ui/assets/picture_widget.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/images/network_picture.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

// A type 2 or -2 pin without an address is neither a picture nor a file row, so content() shows it
// as text.
bool isFileRow(qint64 type)
{
    return type == 4 || type == 6 || type == -4 || type == -3;
}

// Bold, italic, code or struck runs and list lines, as a writer of marked-up text types them;
// such text is shown with its marks.
bool hasMarks(const QString &text)
{
    // The test is loose: "snake_case_name" counts as marked because of "_case_". The last
    // alternative finds list lines such as "- milk", at the start of any line and after optional
    // spaces.
    static const QRegularExpression marks(
        QStringLiteral("\\*{1,2}.+?\\*{1,2}|_{1,2}.+?_{1,2}|`.+?`|~~.+?~~|^[^"
                       "\\S\\n]*[-*+] "),
        QRegularExpression::MultilineOption);
    return marks.match(text).hasMatch();
}

// A card's text: at most two lines within the room it is given, the second cut with an ellipsis;
// exactly as tall as its lines. Mentions ("@name") may be picked out in blue.
class PinText final : public PlainLabel
{
public:
    explicit PinText(const QFont &font)
    {
        setFont(font);
        // Keeps tags in a message from being read as markup.
        setTextFormat(Qt::PlainText);
        // Only the text itself: a link is tapped on its words, not beside them.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        setTextInteractionFlags(Qt::NoTextInteraction);
    }

    // Stores the text and sets its style, but the label changes its words only in fit(), so a call
    // to fit() has to follow. The same holds for setMentions().
    void setAll(const QString &text, QRgb color, bool underline)
    {
        m_text = text;
        m_mentions = false;
        setTextFormat(Qt::PlainText);
        setStyleSheet(
            QStringLiteral("color: %1;%2")
                .arg(AppColors::css(color),
                     underline ? QStringLiteral(" text-decoration: underline;") : QString()));
    }

    void setMentions(const QString &text)
    {
        // The raw text is kept here; fit() turns it into markup and escapes it on the way.
        m_text = text;
        m_mentions = true;
        OutsideText::markSanitisedHtml(this);
        setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(AppColors::black)));
    }

    // The text as shown, its lines joined by line feeds.
    QString shown() const { return m_shown; }

    void fit(int room)
    {
        // Lines are broken again from the full m_text, not from what was shown before, so words
        // cut in a narrow sheet return when it grows wider.
        m_shown = lines(room).join(u'\n');
        if (!m_mentions) {
            setText(m_shown);
            return;
        }
        // Mentions are searched for in the broken lines, so a name split over two lines is
        // coloured only up to the break.
        static const QRegularExpression mention(QStringLiteral("@[\\w]+"));
        // Without this style the markup would fold line feeds and repeated spaces into single
        // spaces, and the two lines would run together.
        QString rich = QStringLiteral("<span style=\"white-space: pre;\">");
        qsizetype at = 0;
        for (const QRegularExpressionMatch &match : mention.globalMatch(m_shown)) {
            // Copies the plain stretch before a mention. For "hi @anna, ok" it adds "hi ", the
            // mention follows in its own span, at moves to 8, and the tail ", ok" is added after
            // the loop. Each piece is escaped, so a "<" typed in a message stays a character.
            rich += m_shown.mid(at, match.capturedStart() - at).toHtmlEscaped();
            rich += QStringLiteral("<span style=\"color: %1;\">%2</span>")
                        .arg(QColor::fromRgba(ChattingStyle::mentionBlue).name(),
                             match.captured().toHtmlEscaped());
            at = match.capturedEnd();
        }
        rich += m_shown.mid(at).toHtmlEscaped() + QStringLiteral("</span>");
        setText(rich);
    }

private:
    QStringList lines(int room) const
    {
        QString text = m_text;
        // QTextLayout does not break at a line feed but does at this separator. It is one
        // character for another, so positions in the text do not shift.
        text.replace(u'\n', QChar::LineSeparator);
        QTextLayout layout(text, font());
        QTextOption option;
        // Prefers to break between words, but splits a long run without spaces, such as an
        // address, rather than let it overflow.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList found;
        bool more = false;
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            // The width decides how much text the line takes, so it must be set before the start
            // and length are read.
            line.setLineWidth(room);
            found << text.mid(line.textStart(), line.textLength())
                         .remove(QChar::LineSeparator)
                         .trimmed();
            if (found.size() == 2) {
                // A third line is asked for just to learn whether text is left over. Blank lines
                // count too: "a", an empty line and "b" give "a" and a lone ellipsis. The ellipsis
                // is appended before the cut, so it appears even when the second line would fit by
                // itself.
                more = layout.createLine().isValid();
                break;
            }
        }
        layout.endLayout();
        // Text beyond the second line ends it with an ellipsis.
        if (more)
            found.last() =
                QFontMetrics(font()).elidedText(found.last() + QChar(0x2026), Qt::ElideRight, room);
        return found;
    }

    QString m_text;
    QString m_shown;
    bool m_mentions = false;
};

} // namespace

QString PinnedMessagesSheet::reduced(const QString &content)
{
    const auto options = QRegularExpression::CaseInsensitiveOption;
    QString text = content;
    // Runs first, and the later patterns do not match across a line feed. "<b>a<br>b</b>"
    // therefore ends as two plain lines without marks.
    text.replace(QRegularExpression(QStringLiteral("<br\\s*/?>"), options), QStringLiteral("\n"));
    text.replace(QRegularExpression(QStringLiteral("<b>(.*?)</b>"), options),
                 QStringLiteral("**\\1**"));
    text.replace(QRegularExpression(QStringLiteral("<i>(.*?)</i>"), options),
                 QStringLiteral("_\\1_"));
    // Has to be the last step, as it removes every tag left over, including bold and italic ones
    // not yet turned into marks. "Hi <b>An</b><br>ok" comes out as "Hi **An**", a line break and
    // "ok".
    text.remove(QRegularExpression(QStringLiteral("<[^>]+>"), options));
    return text;
}

PinnedMessagesSheet::PinnedMessagesSheet(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("PinnedMessagesSheet"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#PinnedMessagesSheet { background: %1; "
                       "border-top-left-radius: %2; border-top-right-radius: %2; }")
            .arg(ChattingStyle::hex(ChattingStyle::paleFill), cssPx(ChattingStyle::sheetCorner)));
    // Both refer to the stored options, because the parameter has been moved from and is empty.
    const RelativeUnit &sy = m_options.sy;
    const RelativeUnit &sx = m_options.sx;
    const auto texts = ChatTexts::of(parent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(
        int(sx(ChattingStyle::sheetSide)), int(sy(ChattingStyle::pinSheetTop)),
        int(sx(ChattingStyle::sheetSide)), int(sy(ChattingStyle::sheetBottom)));
    column->setSpacing(int(sy(ChattingStyle::pinSheetGap)));

    auto *handle = new QWidget;
    // At a small scale the height could round down to 0, so one pixel is the least.
    handle->setFixedSize(int(sx(ChattingStyle::pinHandleWidth)),
                         std::max(1, int(sy(ChattingStyle::pinHandleHeight))));
    handle->setAttribute(Qt::WA_StyledBackground);
    handle->setStyleSheet(QStringLiteral("background: rgba(128, 128, 128, 40%); border-radius: %1;")
                              .arg(cssPx(ChattingStyle::sheetHandleRadius)));
    column->addWidget(handle, 0, Qt::AlignHCenter);

    auto *head = new QHBoxLayout;
    head->addStretch(1);
    m_title = new PlainLabel(texts->text(ChatText::pinList));
    m_title->setFont(AppFonts::inter(sy(20), 600));
    head->addWidget(m_title);
    MyIconButton::Options pencil;
    pencil.icon = QString::fromLatin1(KitIcons::edit);
    pencil.color = AppColors::of(ChattingStyle::mutedText);
    pencil.backgroundColor = AppColors::of(AppColors::transparent);
    pencil.onTap = [this] { setEditMode(!m_editMode); };
    auto *edit = new MyIconButton(sy, pencil);
    edit->setObjectName(QStringLiteral("PinnedSheetEdit"));
    m_edit = edit;
    head->addSpacing(int(sx(ChattingStyle::pinTitleGap)));
    head->addWidget(edit);
    head->addStretch(1);
    column->addLayout(head);

    auto *scroll = new QScrollArea;
    // The list follows the width of the scroll area, so the cards fill it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(int(sy(ChattingStyle::pinSheetGap)));
    // The position in m_options.pins becomes the card's index, by which taps and lookups find
    // their pin. m_bins and m_cards are filled in the same order.
    for (int i = 0; i < m_options.pins.size(); ++i)
        rows->addWidget(card(m_options.pins.at(i), i));
    // Takes up the spare height, so a few cards stay together at the top.
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

void PinnedMessagesSheet::setEditMode(bool on)
{
    m_editMode = on;
    for (QWidget *bin : m_bins)
        bin->setVisible(on);
    // The pencil changes colour by being replaced: the new button takes over the old one's
    // options, tap handler included, and differs only in colour.
    if (auto *pencil = qobject_cast<MyIconButton *>(m_edit.data())) {
        MyIconButton::Options options = pencil->options();
        options.color = AppColors::of(on ? ChattingStyle::actionRed : ChattingStyle::mutedText);
        auto *fresh = new MyIconButton(m_options.sy, options);
        // Keeps the button findable by the same name after the swap.
        fresh->setObjectName(pencil->objectName());
        // The button sits in the nested title row; replaceWidget() searches nested layouts as
        // well, so starting from the sheet's own layout is enough.
        pencil->parentWidget()->layout()->replaceWidget(pencil, fresh);
        // This usually runs inside the old button's tap handler, so deleting it directly would
        // destroy the handler while it is still running.
        pencil->deleteLater();
        m_edit = fresh;
    }
}

QWidget *PinnedMessagesSheet::card(const PinItem &pin, int index)
{
    const RelativeUnit &sy = m_options.sy;
    const RelativeUnit &sx = m_options.sx;
    // During construction the parent supplies the language, since the sheet has not been placed
    // yet.
    const auto texts = ChatTexts::of(parentWidget() ? parentWidget() : this);
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("PinnedCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#PinnedCard { background: white; border-radius: %1; }")
                            .arg(cssPx(ChattingStyle::pinCardRadius)));
    card->setProperty("pinIndex", index);
    // Releases on the card, and those its children let through, come to eventFilter() and close
    // the sheet.
    card->installEventFilter(this);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(
        int(sx(ChattingStyle::pinCardSide)), int(sy(ChattingStyle::pinCardPaddingV)),
        int(sx(ChattingStyle::pinCardSide)), int(sy(ChattingStyle::pinCardPaddingV)));
    // The content and the sender stay together, centred beside the bin: a taller bin leaves no
    // room between them.
    auto *body = new QWidget;
    body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(sy(ChattingStyle::pinTextGap)));
    QWidget *shown = content(pin, index);
    // Aligned left, a text keeps its own width, so the space beside a link belongs to the card.
    // Pictures and file rows have no alignment and fill the column.
    column->addWidget(shown, 0, dynamic_cast<PinText *>(shown) ? Qt::AlignLeft : Qt::Alignment());
    auto *sender = new PlainLabel(pin.senderName.isEmpty()
                                      ? texts->text(ChatText::messageFromUnknownSender)
                                      : texts->text(ChatText::messageFrom) + pin.senderName);
    sender->setFont(AppFonts::inter(sy(12), 400));
    sender->setStyleSheet(
        QStringLiteral("color: %1;").arg(AppColors::css(ChattingStyle::mutedText)));
    sender->setWordWrap(true);
    // A release on the sender line falls through to the card and closes the sheet like a tap
    // elsewhere on it.
    sender->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(sender);
    row->addWidget(body, 1, Qt::AlignVCenter);
    MyIconButton::Options bin;
    bin.image = ChattingIcons::resource(ChattingIcons::deleteOutline);
    bin.color = AppColors::withOpacity(ChattingStyle::actionRed, 0.6);
    bin.backgroundColor = AppColors::of(AppColors::transparent);
    // Copied out so that the handler does not hold on to the pin reference.
    const int chatId = int(pin.internalChatId);
    const qint64 id = pin.id;
    bin.onTap = [this, chatId, id] {
        qDebug().noquote() << "PinChatBloc: Unpinning message with id:" << id;
        // The unpin starts before close(), because closing may lead to the end of this sheet and
        // its options.
        if (m_options.onUnpin)
            m_options.onUnpin(chatId, id);
        close();
    };
    auto *binButton = new MyIconButton(sy, bin);
    binButton->setObjectName(QStringLiteral("PinnedCardBin"));
    // Bins stay hidden until setEditMode() shows them.
    binButton->setVisible(false);
    m_bins << binButton;
    row->addWidget(binButton, 0, Qt::AlignVCenter);
    m_cards << card;
    return card;
}

QWidget *PinnedMessagesSheet::content(const PinItem &pin, int index)
{
    const RelativeUnit &sy = m_options.sy;
    const auto texts = ChatTexts::of(parentWidget() ? parentWidget() : this);
    if (isPicturePin(pin))
        return pictureContent(pin, index);
    if (isFileRow(pin.type))
        return fileRow(pin, index);
    // The kind of text is settled in a fixed order: link, then marked text, then HTML, then plain
    // text with mentions. "<b>Hi</b>" is reduced to "**Hi**" and so counts as marked, and keeps
    // its asterisks on screen.
    const QString text = reduced(pin.content);
    const bool link =
        text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
    const bool marked = !link && hasMarks(text);
    // The test looks at the raw content, because reduced() has already taken the tags out of text.
    const bool html = !link && !marked && StringExtension::isHtml(pin.content);
    const QString shown =
        html ? ChatHtmlText::documentText(pin.content, ChatHtmlText::RowLength) : text;
    // Content that reduces to nothing visible still gets a line, in the muted colour, so the card
    // is never without content.
    if (shown.trimmed().isEmpty()) {
        if (!pin.content.isEmpty())
            qDebug().noquote() << "textSpans rỗng trong PinnedMessagesSheet:" << pin.id;
        auto *label = new PinText(AppFonts::inter(sy(12), 400));
        label->setProperty("pinContent", index);
        label->setAll(texts->text(ChatText::pinnedMessage), ChattingStyle::mutedText, false);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->fit(textRoom());
        return label;
    }
    auto *label = new PinText(AppFonts::inter(sy(14), 500));
    label->setProperty("pinContent", index);
    if (link) {
        label->setAll(text, ChattingStyle::mentionBlue, true);
        // This property makes eventFilter() open the address instead of closing the sheet. The
        // address is trimmed here, while the label keeps the text as it came.
        label->setProperty("opens", text.trimmed());
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    } else if (marked || html) {
        label->setAll(shown, AppColors::black, false);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else {
        // Mentions are only coloured: a tap on one is a tap on the card.
        label->setMentions(text);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Fills the label for the first time; resizeEvent() repeats this when the room changes.
    label->fit(textRoom());
    return label;
}

int PinnedMessagesSheet::textRoom() const
{
    // While the cards are being built the sheet has no window of its own to measure, so the
    // parent's is used. A window 400 wide gives a room of 288; one only 50 wide would give 36 and
    // is raised to 40.
    const QWidget *frame = parentWidget() ? parentWidget()->window() : window();
    return std::max(40, int(frame->width() * 0.72));
}

void PinnedMessagesSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int room = textRoom();
    for (QLabel *label : findChildren<QLabel *>()) {
        // PinText does not declare itself to Qt's meta-object system, so a search by that type
        // would not single it out. The labels are searched for instead and sorted by a C++ cast.
        if (auto *text = dynamic_cast<PinText *>(label))
            text->fit(room);
    }
}

// A picture pin: its picture cropped to a square; one that cannot be loaded gives way to the
// image error view. A tap on either closes the sheet like the rest of the card.
QWidget *PinnedMessagesSheet::pictureContent(const PinItem &pin, int index)
{
    const RelativeUnit &sy = m_options.sy;
    const RelativeUnit &sx = m_options.sx;
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("PinnedPicture"));
    box->setProperty("pinContent", index);
    // Covers the children as well, so a tap on the picture or on the error view goes to the card.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(sx(ChattingStyle::pinContentGap)));
    // Not null here, because content() comes this way only after isPicturePin() said yes.
    NetworkPicture *picture = pinPicture(pin, int(sy(60)));
    picture->setRadius(sy(6));
    row->addWidget(picture);
    auto *error = new QWidget;
    error->setObjectName(QStringLiteral("PinnedPictureError"));
    auto *errorRow = new QHBoxLayout(error);
    errorRow->setContentsMargins(0, 0, 0, 0);
    errorRow->setSpacing(int(sx(ChattingStyle::pinContentGap)));
    ChattingIcons::load();
    const double iconSide = sy(22);
    errorRow->addWidget(new PictureWidget(ChattingIcons::resource(ChattingIcons::imageOff),
                                          QSizeF(iconSide, iconSide),
                                          QColor::fromRgba(0x66000000)));
    auto *text = new PlainLabel;
    text->setFont(AppFonts::inter(sy(16), 400));
    text->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(ChattingStyle::mutedText)));
    const QString message =
        ChatTexts::of(parentWidget() ? parentWidget() : this)->text(ChatText::cannotLoadImage);
    const QWidget *frame = parentWidget() ? parentWidget()->window() : nullptr;
    // The room left for the message once the icon and the sides are taken off. At scale 1 and a
    // width of 400 that is 288 - 36 - 22 = 230 pixels.
    const int room = std::max(40, int((frame ? frame->width() : 400) * 0.72 - sx(36) - sy(22)));
    text->setText(text->fontMetrics().elidedText(message, Qt::ElideRight, room));
    // Keeps the uncut message, which contentText() prefers over the label's shortened text.
    text->setToolTip(OutsideText::toolTip(message));
    errorRow->addWidget(text);
    row->addWidget(error);
    row->addStretch(1);
    const auto follow = [picture, error](NetworkPicture::State state) {
        const bool failed = state == NetworkPicture::State::failed;
        picture->setVisible(!failed);
        error->setVisible(failed);
    };
    // Run once by hand, as a local picture can have failed before the signal is connected. Both
    // widgets are already in the row; showing one without a parent would open it as a window.
    follow(picture->state());
    // With box as the context, the connection ends when the box is destroyed.
    connect(picture, &NetworkPicture::stateChanged, box, follow);
    return box;
}

// A file or video pin: the kind's icon, the file's name and its size (or "Tệp"); a tap on the
// row opens the file.
QWidget *PinnedMessagesSheet::fileRow(const PinItem &pin, int index)
{
    const RelativeUnit &sy = m_options.sy;
    const RelativeUnit &sx = m_options.sx;
    const auto texts = ChatTexts::of(parentWidget() ? parentWidget() : this);
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("PinnedFileRow"));
    row->setProperty("pinContent", index);
    // Set even when the address is empty: the tap is then still taken by the row, open() does
    // nothing, and the sheet stays.
    row->setProperty("opens", pin.href);
    row->setCursor(Qt::PointingHandCursor);
    row->installEventFilter(this);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(int(sx(ChattingStyle::pinContentGap)));
    const QString icon = pinFileIcon(pin);
    auto *picture = new PictureWidget(icon, ChattingStyle::pinFileIcon, pinFileIconColor(icon));
    picture->setObjectName(QStringLiteral("PinnedFileIcon"));
    // The icon and the labels let the mouse through, so the release arrives at the row, which
    // carries the address and the filter.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(picture);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    // A pin without a file name shows just the size line, so no empty line is left above it.
    if (!pin.fileName.basename.isEmpty()) {
        auto *name = new PlainLabel(pin.fileName.basename);
        name->setFont(AppFonts::inter(sy(14), 500));
        // Lets a long file name give way to the sheet's width instead of widening the row.
        name->setMinimumWidth(1);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(name);
    }
    auto *size = new PlainLabel(pin.size.isEmpty() ? texts->text(ChatText::file) : pin.size);
    size->setFont(AppFonts::inter(sy(12), 400));
    size->setStyleSheet(QStringLiteral("color: rgba(0, 0, 0, 50%);"));
    size->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(size);
    line->addLayout(column, 1);
    return row;
}

QWidget *PinnedMessagesSheet::contentOf(int index) const
{
    for (QWidget *widget : findChildren<QWidget *>()) {
        const QVariant at = widget->property("pinContent");
        // The validity check matters: a widget without the property gives an invalid value that
        // converts to 0, and would pass for the content of the first card.
        if (at.isValid() && at.toInt() == index)
            return widget;
    }
    return nullptr;
}

QString PinnedMessagesSheet::contentText(int index) const
{
    QWidget *shown = contentOf(index);
    // text() may hold the markup made for mentions, so the plain lines are taken from shown()
    // instead.
    if (auto *text = dynamic_cast<PinText *>(shown))
        return text->shown();
    if (auto *label = qobject_cast<QLabel *>(shown))
        return label->text();
    if (!shown)
        return {};
    QStringList lines;
    for (QLabel *label : shown->findChildren<QLabel *>()) {
        // Visibility is judged relative to the content, so this works before the sheet is on
        // screen and leaves out whichever of picture and error view is hidden. Where a label was
        // shortened, its tooltip gives the full text.
        if (label->isVisibleTo(shown) && !label->text().isEmpty())
            lines << (label->toolTip().isEmpty() ? label->text() : label->toolTip());
    }
    return lines.join(u'\n');
}

QWidget *PinnedMessagesSheet::picture(int index) const
{
    QWidget *shown = contentOf(index);
    return shown ? shown->findChild<NetworkPicture *>() : nullptr;
}

QList<QWidget *> PinnedMessagesSheet::openers(int index) const
{
    QWidget *shown = contentOf(index);
    if (shown && shown->property("opens").isValid())
        return {shown};
    return {};
}

bool PinnedMessagesSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const QVariant link = watched->property("opens");
    // Tested first, and returning true ends the event here. Otherwise the release would travel on
    // to the card and close the sheet under the link just opened.
    if (link.isValid()) {
        open(link.toString());
        return true;
    }
    const QVariant index = watched->property("pinIndex");
    if (index.isValid()) {
        const int at = index.toInt();
        // The range check guards the log line alone; the sheet closes either way.
        if (at >= 0 && at < m_options.pins.size())
            qDebug().noquote() << "PinChatBloc: Selected pinned message at index:" << at
                               << ", id:" << m_options.pins.at(at).id;
        close();
        // After close() nothing more is done with the widget, since the callback may have removed
        // the sheet.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PinnedMessagesSheet::open(const QString &link)
{
    // An empty address is ignored without a toast.
    if (link.isEmpty())
        return;
    // Success ends here with the sheet still open; a refusal goes on to the error toast, through
    // the given callback if there is one.
    if (MessageActions::openLink(link, m_options.launcher))
        return;
    const QString text = ChatTexts::of(this)->text(ChatText::error);
    if (m_options.failureToast)
        m_options.failureToast(text);
    else
        MyToast::show(text, MyToastType::fail);
}

void PinnedMessagesSheet::close()
{
    // This stands in front of QWidget::close() for calls within the class, so nothing is hidden
    // here. Without a callback the sheet simply stays open.
    if (m_options.onClose)
        m_options.onClose();
}

} // namespace zara::chatting
