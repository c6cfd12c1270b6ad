#include "chatting/screens/pins/pinned_messages_sheet.h"

#include "chatting/localization/chat_texts.h"
#include "chatting/screens/chatting_icons.h"
#include "chatting/screens/message_actions/message_actions.h"
#include "chatting/screens/text/chat_html_text.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

constexpr QRgb sheetRed = 0xFFCD1313;
constexpr QRgb muted = 0x99000000;

bool isFileRow(qint64 type)
{
    return type == 4 || type == 6 || type == -4 || type == -3;
}

} // namespace

QString PinnedMessagesSheet::reduced(const QString &content)
{
    const auto options = QRegularExpression::CaseInsensitiveOption;
    QString text = content;
    text.replace(QRegularExpression(QStringLiteral("<br\\s*/?>"), options), QStringLiteral("\n"));
    text.replace(QRegularExpression(QStringLiteral("<b>(.*?)</b>"), options),
                 QStringLiteral("**\\1**"));
    text.replace(QRegularExpression(QStringLiteral("<i>(.*?)</i>"), options),
                 QStringLiteral("_\\1_"));
    text.remove(QRegularExpression(QStringLiteral("<[^>]+>"), options));
    return text;
}

PinnedMessagesSheet::PinnedMessagesSheet(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("PinnedMessagesSheet"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#PinnedMessagesSheet { background: #F3F4F6; "
                                 "border-top-left-radius: 16px; border-top-right-radius: 16px; }"));
    const RelativeUnit &sy = m_options.sy;
    const RelativeUnit &sx = m_options.sx;
    const auto texts = ChatTexts::of(parent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(int(sx(16)), int(sy(8)), int(sx(16)), int(sy(16)));
    column->setSpacing(int(sy(8)));

    auto *handle = new QWidget;
    handle->setFixedSize(int(sx(40)), std::max(1, int(sy(4))));
    handle->setAttribute(Qt::WA_StyledBackground);
    handle->setStyleSheet(
        QStringLiteral("background: rgba(128, 128, 128, 40%); border-radius: 2px;"));
    column->addWidget(handle, 0, Qt::AlignHCenter);

    auto *head = new QHBoxLayout;
    head->addStretch(1);
    m_title = new QLabel(texts->text(ChatText::pinList));
    m_title->setFont(AppFonts::inter(sy(20), 600));
    head->addWidget(m_title);
    MyIconButton::Options pencil;
    pencil.icon = QString::fromLatin1(KitIcons::edit);
    pencil.color = AppColors::of(muted);
    pencil.backgroundColor = AppColors::of(AppColors::transparent);
    pencil.onTap = [this] { setEditMode(!m_editMode); };
    auto *edit = new MyIconButton(sy, pencil);
    edit->setObjectName(QStringLiteral("PinnedSheetEdit"));
    m_edit = edit;
    head->addSpacing(int(sx(8)));
    head->addWidget(edit);
    head->addStretch(1);
    column->addLayout(head);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(int(sy(8)));
    for (int i = 0; i < m_options.pins.size(); ++i)
        rows->addWidget(card(m_options.pins.at(i), i));
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

void PinnedMessagesSheet::setEditMode(bool on)
{
    m_editMode = on;
    for (QWidget *bin : m_bins)
        bin->setVisible(on);
    if (auto *pencil = qobject_cast<MyIconButton *>(m_edit.data())) {
        MyIconButton::Options options = pencil->options();
        options.color = AppColors::of(on ? sheetRed : muted);
        auto *fresh = new MyIconButton(m_options.sy, options);
        fresh->setObjectName(pencil->objectName());
        pencil->parentWidget()->layout()->replaceWidget(pencil, fresh);
        pencil->deleteLater();
        m_edit = fresh;
    }
}

QWidget *PinnedMessagesSheet::card(const PinItem &pin, int index)
{
    const RelativeUnit &sy = m_options.sy;
    const RelativeUnit &sx = m_options.sx;
    const auto texts = ChatTexts::of(parentWidget() ? parentWidget() : this);
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("PinnedCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#PinnedCard { background: white; border-radius: 10px; }"));
    card->setProperty("pinIndex", index);
    card->installEventFilter(this);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(int(sx(12)), int(sy(10)), int(sx(12)), int(sy(10)));
    auto *column = new QVBoxLayout;
    column->setSpacing(int(sy(4)));
    column->addWidget(content(pin, index));
    auto *sender =
        new QLabel(pin.senderName.isEmpty() ? texts->text(ChatText::messageFromUnknownSender)
                                            : texts->text(ChatText::messageFrom) + pin.senderName);
    sender->setFont(AppFonts::inter(sy(12), 400));
    sender->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(muted)));
    sender->setWordWrap(true);
    sender->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(sender);
    row->addLayout(column, 1);
    MyIconButton::Options bin;
    bin.image = ChattingIcons::resource(ChattingIcons::deleteOutline);
    bin.color = AppColors::withOpacity(sheetRed, 0.6);
    bin.backgroundColor = AppColors::of(AppColors::transparent);
    const int chatId = int(pin.internalChatId);
    const qint64 id = pin.id;
    bin.onTap = [this, chatId, id] {
        qDebug().noquote() << "PinChatBloc: Unpinning message with id:" << id;
        if (m_options.onUnpin)
            m_options.onUnpin(chatId, id);
        close();
    };
    auto *binButton = new MyIconButton(sy, bin);
    binButton->setObjectName(QStringLiteral("PinnedCardBin"));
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
    auto *label = new QLabel;
    label->setProperty("pinContent", index);
    label->setFont(AppFonts::inter(sy(14), 500));
    label->setWordWrap(true);
    label->setMaximumHeight(int(label->fontMetrics().lineSpacing() * 2 + 2));
    if (isFileRow(pin.type)) {
        label->setText(pin.fileName.basename.isEmpty() ? texts->text(ChatText::file)
                                                       : pin.fileName.basename);
        label->setToolTip(pin.size.isEmpty() ? texts->text(ChatText::file) : pin.size);
        label->setProperty("opens", pin.href);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        return label;
    }
    const QString text = reduced(pin.content);
    if (text.trimmed().isEmpty()) {
        label->setText(texts->text(ChatText::pinnedMessage));
        label->setFont(AppFonts::inter(sy(12), 400));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(muted)));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    }
    if (text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"))) {
        label->setText(text);
        label->setStyleSheet(QStringLiteral("color: #1565C0; text-decoration: underline;"));
        label->setProperty("opens", text.trimmed());
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        return label;
    }
    label->setText(text);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QString PinnedMessagesSheet::contentText(int index) const
{
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label->property("pinContent").toInt() == index &&
            label->property("pinContent").isValid())
            return label->text();
    }
    return {};
}

QList<QWidget *> PinnedMessagesSheet::openers(int index) const
{
    QList<QWidget *> found;
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label->property("pinContent").isValid() &&
            label->property("pinContent").toInt() == index && label->property("opens").isValid())
            found << label;
    }
    return found;
}

bool PinnedMessagesSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const QVariant link = watched->property("opens");
    if (link.isValid()) {
        open(link.toString());
        return true;
    }
    const QVariant index = watched->property("pinIndex");
    if (index.isValid()) {
        const int at = index.toInt();
        if (at >= 0 && at < m_options.pins.size())
            qDebug().noquote() << "PinChatBloc: Selected pinned message at index:" << at
                               << ", id:" << m_options.pins.at(at).id;
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PinnedMessagesSheet::open(const QString &link)
{
    if (link.isEmpty())
        return;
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
    if (m_options.onClose)
        m_options.onClose();
}

} // namespace zara::chatting
