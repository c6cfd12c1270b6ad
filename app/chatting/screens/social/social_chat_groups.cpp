/*
 * Builds the filter sheet of the social list and the searchable group picker inside it. A control
 * never changes the filter by itself: it adds an event to the bloc, and the state that comes back
 * is written into the controls by onState(). That loop stays quiet because the controls report
 * through signals Qt emits for user actions only. The picker keeps the full group list and a
 * filtered copy of it; typing rebuilds the copy, and the unfolded list, which exists only while it
 * is open, shows that copy row for row.
 */
#include "chatting/screens/social/social_chat_groups.h"

#include "chatting/chat_live_controller.h"
#include "chatting/localization/chat_texts.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "ui/sheets/show_app_bottom_sheet.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::chatting {

namespace {

// Time between a click on the arrow and the folding or unfolding of the list.
constexpr int kArrowDelayMs = 300;
// Shown in the unfolded list when no group matches, whatever the language.
const char *const kNothingFound = "Không tìm thấy thông tin";

// Plain text format makes a label that contains markup, such as a form name from the data, appear
// literally instead of being rendered.
QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new PlainLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

SearchableDropdown::SearchableDropdown(QString hint, QList<ConversationGroup> items,
                                       ConversationGroup selected,
                                       std::function<void(const ConversationGroup &)> onChanged,
                                       QWidget *parent)
    : QWidget(parent)
    , m_items(std::move(items))
    , m_entries(m_items)
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("groupPicker"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_box = new QLineEdit(this);
    m_box->setObjectName(QStringLiteral("groupBox"));
    m_box->setPlaceholderText(hint);
    // Opening the sheet does not unfold the list; a click in the box does.
    m_box->setFocusPolicy(Qt::ClickFocus);
    m_box->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: none; "
                                        "border-radius: %2; padding: %3 %4; }")
                             .arg(ChattingStyle::hex(ChattingStyle::groupBoxFill),
                                  cssPx(ChattingStyle::groupBoxRadius),
                                  cssPx(ChattingStyle::groupBoxPaddingV),
                                  cssPx(ChattingStyle::groupBoxPaddingH)));
    // A selected group of this name leaves the box empty, so the hint is visible. The text is set
    // before textChanged is connected and therefore does not filter: with a group already
    // selected, the first unfolding still offers the whole list.
    if (selected.name != QStringLiteral("Tất cả"))
        m_box->setText(selected.name);
    row->addWidget(m_box, 1);
    m_clear = new QToolButton(this);
    m_clear->setObjectName(QStringLiteral("groupClear"));
    m_clear->setText(QStringLiteral("✕"));
    m_clear->setAutoRaise(true);
    m_clear->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(AppColors::brand)));
    m_clear->setVisible(!m_box->text().isEmpty());
    row->addWidget(m_clear);
    m_arrow = new QToolButton(this);
    m_arrow->setObjectName(QStringLiteral("groupArrow"));
    m_arrow->setArrowType(Qt::DownArrow);
    m_arrow->setAutoRaise(true);
    row->addWidget(m_arrow);

    connect(m_box, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_clear->setVisible(!text.isEmpty());
        filterData(text);
    });
    connect(m_clear, &QToolButton::clicked, this, [this] {
        showDropdown();
        m_box->clear();
    });
    // The toggle looks at the list when the delay ends, not at the click, so two quick clicks
    // unfold and then fold it. Having this widget as context cancels a pending toggle when the
    // picker is destroyed.
    connect(m_arrow, &QToolButton::clicked, this,
            [this] { QTimer::singleShot(kArrowDelayMs, this, [this] { toggleDropdown(); }); });
    m_box->installEventFilter(this);
}

// The list is a child of the window, not of the picker, so Qt would not delete it along with the
// picker.
SearchableDropdown::~SearchableDropdown()
{
    delete m_list.data();
}

// Called for every new state of the bloc, so equal items return early and leave an open list
// undisturbed. Changed items go through the text now in the box, which keeps the user's search in
// force.
void SearchableDropdown::setItems(QList<ConversationGroup> items)
{
    if (items == m_items)
        return;
    m_items = std::move(items);
    filterData(m_box->text());
}

// Matches any part of the name without regard to case: "sa" keeps both "Sales" and "Visa". Empty
// text keeps every group. The entries are updated even while the list is folded, ready for the
// next showDropdown().
void SearchableDropdown::filterData(const QString &text)
{
    const QString needle = text.toLower();
    m_entries.clear();
    for (const ConversationGroup &item : m_items)
        if (needle.isEmpty() || item.name.toLower().contains(needle))
            m_entries << item;
    fillList();
}

// Rows must stay in the same order as m_entries, because pick() uses the row number as an index
// into it. The notice for no match is the one row without an entry; it has no flags, so it cannot
// be selected.
void SearchableDropdown::fillList()
{
    if (!m_list)
        return;
    m_list->clear();
    if (m_entries.isEmpty()) {
        auto *none = new QListWidgetItem(QString::fromUtf8(kNothingFound), m_list);
        none->setTextAlignment(Qt::AlignCenter);
        none->setFlags(Qt::NoItemFlags);
    }
    for (const ConversationGroup &entry : m_entries)
        new QListWidgetItem(entry.name, m_list);
    placeList();
}

// Geometry is given in the window's coordinates, as the list is the window's child: directly under
// the picker and as wide as it. The height fits the rows up to a limit; three rows of 20 with a
// frame of 1 give 62, unless groupListMaxHeight is lower. It is raised so that sibling widgets do
// not cover it.
void SearchableDropdown::placeList()
{
    if (!m_list)
        return;
    QWidget *top = window();
    const QPoint at = mapTo(top, QPoint(0, height()));
    int content = 0;
    for (int i = 0; i < m_list->count(); ++i)
        content += m_list->sizeHintForRow(i);
    m_list->setGeometry(
        at.x(), at.y(), width(),
        qMin(ChattingStyle::groupListMaxHeight, content + 2 * m_list->frameWidth()));
    m_list->raise();
}

void SearchableDropdown::showDropdown()
{
    if (m_list)
        return;
    // Parented to the window so that the picker's own small area does not clip it.
    m_list = new QListWidget(window());
    m_list->setObjectName(QStringLiteral("groupList"));
    // A click on a row must not take the focus from the box: the resulting FocusOut would remove
    // the list before the click is complete.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: white; border: 1px solid %1; }")
                              .arg(ChattingStyle::hex(ChattingStyle::lightBorder)));
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { pick(m_list->row(item)); });
    fillList();
    m_list->show();
    m_arrow->setArrowType(Qt::UpArrow);
}

void SearchableDropdown::hideDropdown()
{
    // Deleted later, not at once, because pick() gets here from the list's own itemClicked signal.
    // Clearing the pointer straight away lets showDropdown() make a new list before the old one is
    // gone.
    if (m_list)
        m_list->deleteLater();
    m_list = nullptr;
    m_arrow->setArrowType(Qt::DownArrow);
}

void SearchableDropdown::toggleDropdown()
{
    if (m_list)
        hideDropdown();
    else
        showDropdown();
}

void SearchableDropdown::pick(int row)
{
    // Also catches the notice row, which is row 0 while m_entries is empty.
    if (row < 0 || row >= m_entries.size())
        return;
    // A copy is needed, since setText() below runs filterData(), which clears m_entries.
    const ConversationGroup picked = m_entries[row];
    for (const ConversationGroup &item : m_items) {
        if (item.id == picked.id) {
            if (m_onChanged)
                m_onChanged(item);
            break;
        }
    }
    // This filters the entries by the picked name, so the next unfolding offers only names
    // containing it: after "Sales", that is "Sales" and perhaps "Sales North", until the box is
    // cleared.
    m_box->setText(picked.name);
    hideDropdown();
}

// Only watches the box's focus and passes the event on, so the box still handles it. Gaining focus
// with no matching entry keeps the list folded; the notice row appears only when typing empties a
// list that is already open.
bool SearchableDropdown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
        if (event->type() == QEvent::FocusIn) {
            if (m_entries.isEmpty())
                hideDropdown();
            else
                showDropdown();
        } else if (event->type() == QEvent::FocusOut) {
            hideDropdown();
        }
    }
    return QWidget::eventFilter(watched, event);
}

SocialChatGroups::SocialChatGroups(SocialChatDeps deps, RelativeUnit sy, RelativeUnit sx,
                                   QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
{
    setObjectName(QStringLiteral("SocialChatGroups"));
    setAutoFillBackground(true);
    QPalette looks = palette();
    looks.setColor(QPalette::Window, Qt::white);
    setPalette(looks);
    auto texts = ChatTexts::of(parent);
    const SocialChatData data = m_deps.chats ? m_deps.chats->state().data : SocialChatData{};

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(px(m_sx(ChattingStyle::sheetSide)), ChattingStyle::sheetHandleTop,
                               px(m_sx(ChattingStyle::sheetSide)),
                               px(m_sy(ChattingStyle::sheetBottom)));
    column->setSpacing(px(m_sy(ChattingStyle::filterSheetGap)));
    auto *handle = new QFrame(this);
    handle->setFixedSize(ChattingStyle::sheetHandle);
    handle->setStyleSheet(QStringLiteral("background: %1; border-radius: %2;")
                              .arg(ChattingStyle::hex(ChattingStyle::sheetHandleFill),
                                   cssPx(ChattingStyle::sheetHandleRadius)));
    column->addWidget(handle, 0, Qt::AlignHCenter);

    auto *groupRow = new QHBoxLayout;
    m_form = boldLabel(QString(), this);
    m_form->setObjectName(QStringLiteral("formLabel"));
    groupRow->addWidget(m_form, 3);
    // The callback holds its own shared pointer to the bloc, so it does not depend on this sheet's
    // members.
    auto chats = m_deps.chats;
    m_groups = new SearchableDropdown(
        texts->text(ChatText::pleaseSelect), data.groups, data.currentGroup,
        [chats](const ConversationGroup &group) {
            if (chats)
                chats->add(ChooseGroupSocialChatEvent{group});
        },
        this);
    groupRow->addWidget(m_groups, 7);
    column->addLayout(groupRow);

    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(boldLabel(texts->text(ChatText::type), this), 3);
    m_types = new QComboBox(this);
    m_types->setObjectName(QStringLiteral("typeSelector"));
    // At least one entry is visible, however small the unit gets: a scaled value of 140 gives 5,
    // while 20 gives 0 and is raised to 1.
    m_types->setMaxVisibleItems(qMax(1, int(m_sy(140) / 28)));
    // activated is emitted for the user's choice only, so the rebuild in onState() sends no event.
    // Row 0 has no key stored, and its invalid QVariant becomes nullopt, meaning no type is
    // chosen.
    connect(m_types, &QComboBox::activated, this, [this](int index) {
        const QVariant key = m_types->itemData(index);
        if (m_deps.chats)
            m_deps.chats->add(ChooseTypeSocialChatEvent{
                key.isValid() ? std::optional<QString>(key.toString()) : std::nullopt});
    });
    typeRow->addWidget(m_types, 7);
    column->addLayout(typeRow);

    auto *line = new QFrame(this);
    line->setFixedHeight(1);
    line->setStyleSheet(
        QStringLiteral("background: %1;").arg(ChattingStyle::hex(ChattingStyle::divider)));
    column->addWidget(line);

    // The box comes back through the reference, so the members are set before the connections
    // below use them.
    auto checkRow = [&](ChatText label, QCheckBox *&box, const char *name) {
        auto *row = new QHBoxLayout;
        row->addWidget(boldLabel(texts->text(label), this), 1);
        box = new QCheckBox(this);
        box->setObjectName(QLatin1String(name));
        row->addWidget(box);
        column->addLayout(row);
    };
    checkRow(ChatText::unread, m_unread, "unreadBox");
    checkRow(ChatText::notReply, m_notReplied, "notRepliedBox");
    // clicked, unlike toggled, is not emitted by setChecked(). With toggled, each state written by
    // onState() would be sent back to the bloc as a new event.
    connect(m_unread, &QCheckBox::clicked, this, [this](bool on) {
        if (m_deps.chats)
            m_deps.chats->add(FilterUnreadSocialChatEvent{on});
    });
    connect(m_notReplied, &QCheckBox::clicked, this, [this](bool on) {
        if (m_deps.chats)
            m_deps.chats->add(FilterNotReplySocialChatEvent{on});
    });
    column->addStretch(1);

    if (m_deps.chats) {
        m_deps.chats->listen(this, [this](const SocialChatState &state) { onState(state); });
        // Fills the controls from the present state; until then the form label and the type
        // selector are empty.
        onState(m_deps.chats->state());
    }
}

// Writes a whole state into the controls. With no current form label, the first form's label
// stands in. The group picker receives only the items: its text was set from the current group at
// construction and is afterwards the user's.
void SocialChatGroups::onState(const SocialChatState &state)
{
    const SocialChatData &data = state.data;
    QString form = data.currentForm.label;
    if (form.isEmpty() && !data.forms.isEmpty())
        form = data.forms.first().label;
    m_form->setText(form);
    m_groups->setItems(data.groups);

    auto texts = ChatTexts::of(this);
    const QSignalBlocker quiet(m_types);
    m_types->clear();
    m_types->addItem(texts->text(ChatText::chooseType));
    m_types->setItemData(0, QColor(Qt::gray), Qt::ForegroundRole);
    // Row 0 is the prompt, so the map's first type is row 1 and its second row 2. A current type
    // that is absent from the map leaves the prompt chosen.
    int chosen = 0;
    for (auto it = data.conversationTypes.cbegin(); it != data.conversationTypes.cend(); ++it) {
        m_types->addItem(it.value(), it.key());
        if (data.currentType && *data.currentType == it.key())
            chosen = m_types->count() - 1;
    }
    m_types->setCurrentIndex(chosen);
    m_unread->setChecked(data.isUnread);
    m_notReplied->setChecked(data.isNotReplied);
}

SocialChatGroups *SocialChatGroups::show(QWidget *context, const SocialChatDeps &deps,
                                         RelativeUnit sy, RelativeUnit sx)
{
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    // Built under the context because the constructor looks up its texts through the parent, then
    // detached before it is handed to the bottom sheet.
    auto *sheet = new SocialChatGroups(deps, std::move(sy), std::move(sx), context);
    sheet->setParent(nullptr);
    const int height = context->window()->height();
    // The height is the window's less some room at the top, but not under the minimum. The share
    // of the window's height caps both, so in a very low window the sheet can be smaller than the
    // minimum.
    sheet->resize(qMin(context->window()->width(), ChattingStyle::sheetMaxWidth),
                  qMin(int(ChattingStyle::filterSheetHeightShare * height),
                       qMax(ChattingStyle::filterSheetMinHeight,
                            height - ChattingStyle::filterSheetTopRoom)));
    auto shown = showAppBottomSheet(context, sheet);
    Q_UNUSED(shown);
    return sheet;
}

} // namespace zara::chatting
