/*
 * Shows the notes of one conversation and saves new ones. The rows are drawn from the shared
 * conversation list: each state it reports goes to renderNotes, which finds the conversation by id
 * and rebuilds the rows from nothing. A save runs as a coroutine in addNote; on success it does
 * not add a row itself but asks the list to refresh, and the new note arrives through the same
 * listener. The page may be destroyed while a save is running, so that coroutine works on local
 * copies and a guarded pointer.
 */
#include "chatting/screens/actions/chat_note.h"

#include "chatting/localization/chat_texts.h"
#include "chatting/models/add_chat_note_model.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "platform/guarded_zone.h"
#include "ui/assets/kit_assets.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::chatting {

// The answers of note saves, for a developer's eyes: off in release builds.
#ifdef NDEBUG
Q_LOGGING_CATEGORY(lcChatNote, "zara.chat.notes", QtInfoMsg)
#else
Q_LOGGING_CATEGORY(lcChatNote, "zara.chat.notes")
#endif

namespace {

} // namespace

ChatNote::ChatNote(qint64 conversationId, ChatNoteDeps deps, RelativeUnit sy, RelativeUnit sx,
                   QWidget *parent)
    : ActionPageFrame(QStringLiteral("assets/images/background_chat.png"), std::move(sy),
                      std::move(sx), parent)
    , m_conversationId(conversationId)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("ChatNote"));
    bindText([this](const ChatTextTable &t) { setTitle(t.text(ChatText::notes)); });

    QWidget *card = ActionPageFrame::card(this);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(
        int(m_sx(ChattingStyle::noteCardPadding)), int(m_sy(ChattingStyle::noteCardPadding)),
        int(m_sx(ChattingStyle::noteCardPadding)), int(m_sy(ChattingStyle::noteCardPadding)));
    column->setSpacing(int(m_sy(ChattingStyle::noteCardPadding)));

    m_field = new QPlainTextEdit(card);
    m_field->setObjectName(QStringLiteral("note"));
    bindText([this](const ChatTextTable &t) {
        m_field->setPlaceholderText(t.text(ChatText::inputNote));
    });
    m_field->setFont(AppFonts::inter(14));
    // The font has to be set before this, because the height is counted in its line spacing: 4
    // lines at a spacing of 17, for example, would take 68 pixels before the extra is added.
    m_field->setFixedHeight(m_field->fontMetrics().lineSpacing() * ChattingStyle::noteFieldLines +
                            ChattingStyle::noteFieldExtra);
    m_field->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; "
                                          "border-radius: %2; padding: %3; background: white; }")
                               .arg(AppColors::css(AppColors::brand),
                                    cssPx(ChattingStyle::noteRadius),
                                    cssPx(ChattingStyle::noteFieldPadding)));
    column->addWidget(m_field);

    auto *buttons = new QHBoxLayout;
    auto button = [card](const QString &text, const char *name, QRgb colour) {
        auto *b = new QPushButton(text, card);
        b->setObjectName(QLatin1String(name));
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumSize(ChattingStyle::noteButtonMin);
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; "
                                        "font-weight: 700; border: none; border-radius: %2; } "
                                        "QPushButton:disabled { background: %3; }")
                             .arg(ChattingStyle::hex(colour), cssPx(ChattingStyle::noteRadius),
                                  ChattingStyle::hex(ChattingStyle::disabledGrey)));
        return b;
    };
    m_cancel = button({}, "cancel", ChattingStyle::alertRed);
    m_save = button({}, "save", ChattingStyle::saveGreen);
    // The buttons are made without text and get it here. bindText also applies the text at once,
    // so both pointers must be set before this call.
    bindText([this](const ChatTextTable &t) {
        m_cancel->setText(t.text(ChatText::cancelShort));
        m_save->setText(t.text(ChatText::save));
    });
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addStretch(1);
    column->addLayout(buttons);
    // Cancel only empties the field; the page stays open.
    connect(m_cancel, &QPushButton::clicked, m_field, &QPlainTextEdit::clear);
    // The guarded pointer lets the coroutine end without doing anything if the page is already
    // gone when its body runs.
    QPointer<ChatNote> self(this);
    connect(m_save, &QPushButton::clicked, this, [self] {
        spawn([self]() -> QCoro::Task<> {
            if (self)
                co_await self->addNote();
        });
    });

    auto *heading = new PlainLabel(card);
    bindText(
        [heading](const ChatTextTable &t) { heading->setText(t.text(ChatText::listOfNotes)); });
    heading->setFont(AppFonts::inter(15, 700));
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(AppColors::brand)));
    column->addWidget(heading);
    // The rows get a widget and layout of their own, so renderNotes can empty it without touching
    // the field, buttons and heading above.
    m_notes = new QWidget(card);
    m_notes->setObjectName(QStringLiteral("notes"));
    auto *notesColumn = new QVBoxLayout(m_notes);
    notesColumn->setContentsMargins(0, 0, 0, 0);
    notesColumn->setSpacing(0);
    column->addWidget(m_notes);
    body()->addWidget(card);
    body()->addSpacing(ChattingStyle::noteBottomRoom);
    body()->addStretch(1);

    // Listening starts before the refresh is requested, so its result cannot be missed. The state
    // already held is drawn in between, which fills the page without waiting for the answer.
    if (m_deps.list) {
        m_deps.list->listen(this, [this](const SocialChatState &s) { renderNotes(s); });
        renderNotes(m_deps.list->state());
        m_deps.list->add(RefreshSocialChatWithIdEvent{m_conversationId});
    }
}

// The "no data" text is read inside renderNotes and not bound with bindText, so the rows are drawn
// again once the page stands under its language.
void ChatNote::placed()
{
    if (m_deps.list)
        renderNotes(m_deps.list->state());
}

void ChatNote::toggleRow(int index)
{
    // At most one row is open. With row 2 open, a tap on 2 closes it, while a tap on 0 opens 0 and
    // thereby closes 2.
    m_expanded = m_expanded == index ? std::nullopt : std::optional<int>(index);
    if (m_deps.list)
        renderNotes(m_deps.list->state());
}

void ChatNote::renderNotes(const SocialChatState &state)
{
    // Stays empty when the list does not hold the conversation, which then looks the same as a
    // conversation without notes.
    QList<QString> notes;
    for (const ConversationInfo &c : state.data.chatList) {
        if (c.id == m_conversationId) {
            notes = c.notes;
            break;
        }
    }
    auto *column = static_cast<QVBoxLayout *>(m_notes->layout());
    // takeAt hands over the layout item but not its widget, so each is disposed of separately. The
    // widget is deleted later because this can run from the click of an arrow inside one of these
    // rows, and the sender must outlive its own signal. Hiding it keeps the old row from showing
    // until then.
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    m_shownNotes = notes;
    if (notes.isEmpty()) {
        auto *empty = new PlainLabel(ChatTexts::of(this)->text(ChatText::noData), m_notes);
        empty->setAlignment(Qt::AlignCenter);
        empty->setMinimumHeight(ChattingStyle::noteEmptyHeight);
        column->addWidget(empty);
        return;
    }
    for (int i = 0; i < notes.size(); ++i) {
        // The open row is remembered by position, not by note. An empty optional equals no index,
        // so then every row is drawn closed.
        const bool open = m_expanded == i;
        auto *row = new QWidget(m_notes);
        row->setObjectName(QStringLiteral("noteRow"));
        auto *rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        rowColumn->setSpacing(ChattingStyle::noteRowGap);
        auto *line = new QWidget(row);
        line->setFixedHeight(1);
        line->setStyleSheet(
            QStringLiteral("background: %1;").arg(ChattingStyle::hex(ChattingStyle::lineGrey)));
        rowColumn->addWidget(line);
        auto *top = new QHBoxLayout;
        auto *text = new PlainLabel(row);
        text->setObjectName(QStringLiteral("noteLine"));
        text->setTextFormat(Qt::PlainText);
        text->setFont(AppFonts::inter(14, 700));
        const QString firstLine = notes.at(i).section(QLatin1Char('\n'), 0, 0);
        // A note of several lines gets an ellipsis even if its first line fits: "milk", newline,
        // "eggs" shows as "milk…". The result is then cut to the list's width less 40, but never
        // below 80: a width of 300 gives 260, a width of 100 gives 80. The font must be set first,
        // as its metrics do the measuring.
        text->setText(text->fontMetrics().elidedText(
            notes.at(i).contains(QLatin1Char('\n')) ? firstLine + QStringLiteral("\u2026")
                                                    : firstLine,
            Qt::ElideRight, std::max(80, m_notes->width() - 40)));
        // With the Ignored policy a long line does not widen the card; the label takes whatever
        // width the arrow leaves.
        text->setMinimumWidth(1);
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        top->addWidget(text, 1);
        auto *arrow = new QToolButton(row);
        arrow->setObjectName(QStringLiteral("arrow"));
        arrow->setStyleSheet(QStringLiteral("QToolButton { border: none; }"));
        arrow->setIcon(QIcon(KitAssets::pixmap(
            open ? QStringLiteral("assets/icons/icon_drop_up.png")
                 : QStringLiteral("assets/icons/icon_dropdown.png"),
            ChattingStyle::noteArrow, QColor::fromRgba(ChattingStyle::accentOrange))));
        arrow->setIconSize(ChattingStyle::noteArrow);
        connect(arrow, &QToolButton::clicked, this, [this, i] { toggleRow(i); });
        top->addWidget(arrow);
        rowColumn->addLayout(top);
        if (open) {
            auto *full = new PlainLabel(row);
            full->setObjectName(QStringLiteral("noteFull"));
            full->setTextFormat(Qt::PlainText);
            full->setText(notes.at(i));
            full->setWordWrap(true);
            full->setFont(AppFonts::inter(14, 400, true));
            full->setContentsMargins(ChattingStyle::noteFullPadding);
            rowColumn->addWidget(full);
        }
        column->addWidget(row);
    }
}

QCoro::Task<> ChatNote::addNote()
{
    const QString text = m_field->toPlainText();
    const auto texts = ChatTexts::of(this);
    // A note of spaces only is refused: nothing is sent.
    if (text.trimmed().isEmpty() || !m_deps.addNote)
        co_return;
    // Everything needed after the wait is copied into locals now. Once the coroutine has been
    // suspended the page may no longer exist, so members are reached only through self. The copy
    // of the save function also keeps its captures alive while the request runs.
    QPointer<ChatNote> self(this);
    auto saveNote = m_deps.addNote;
    auto list = m_deps.list;
    const ChatActionToast toast = orAppToast(m_deps.toast);
    const qint64 id = m_conversationId;
    // Keeps a second click from sending the same note again while the first request is open.
    m_save->setEnabled(false);
    try {
        auto request = saveNote(id, text);
        const AddChatNoteModel answer = co_await request;
        qCDebug(lcChatNote) << "Response: " << answer.success;
        if (answer.success) {
            // The refresh is sent even if the page has been closed meanwhile, since the list is
            // shared and outlives it here through the local copy.
            if (list)
                list->add(RefreshSocialChatWithIdEvent{id});
            toast(texts->text(ChatText::savedSuccessfully), true);
            // The text is kept until the note is saved, and only a text not changed since.
            if (self && self->m_field->toPlainText() == text)
                self->m_field->clear();
        } else {
            toast(texts->text(ChatText::saveFailed), false);
        }
    } catch (const std::exception &failure) {
        // A request that throws gets another message than one the server answered with a refusal.
        qCWarning(lcChatNote).noquote() << "saving a note failed:" << failure.what();
        toast(texts->text(ChatText::unachievable), false);
    }
    // Reached after success, refusal and a caught failure alike, so the button does not stay
    // disabled after any of them.
    if (self)
        self->m_save->setEnabled(true);
}

} // namespace zara::chatting
