/*
 * Assembles and adjusts widgets for the conversation list screens through free functions that keep
 * no state. makeArea() stacks the list, the shimmer and the empty view as pages and returns plain
 * pointers to them; the Qt parents own the widgets, so the struct may be copied or dropped freely.
 * Switching pages is left to the caller, as is giving the list its rows, for which recount() keeps
 * the scroll position.
 */
#include "chatting/screens/list/chat_list_parts.h"

#include "chatting/localization/chat_texts.h"
#include "chatting/screens/chatting_icons.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/list/chat_shimmer.h"
#include "ui/buttons/box_button.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/scaffold/error_view.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zara::chatting::chat_list {

QWidget *whitePanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    // A child QWidget leaves its background unpainted by default. Auto fill paints it with the
    // palette's Window colour, so both settings are needed for white.
    panel->setAutoFillBackground(true);
    QPalette looks = panel->palette();
    looks.setColor(QPalette::Window, Qt::white);
    panel->setPalette(looks);
    return panel;
}

QWidget *welcomeView(QWidget *parent, const RelativeUnit &sx, const QString &greeting,
                     int greetingPx)
{
    QWidget *welcome = whitePanel(parent);
    welcome->setObjectName(QStringLiteral("welcomeView"));
    auto *column = new QVBoxLayout(welcome);
    auto *logo = new PlainLabel(QStringLiteral("ZARA"), welcome);
    logo->setAlignment(Qt::AlignCenter);
    logo->setFixedSize(px(sx(ChattingStyle::welcomeLogo)), px(sx(ChattingStyle::welcomeLogo)));
    logo->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold; font-size: %2;")
            .arg(AppColors::css(AppColors::brand), cssPx(ChattingStyle::welcomeLogoFont)));
    auto *text = new PlainLabel(greeting, welcome);
    text->setObjectName(QStringLiteral("welcomeText"));
    // At 0 or below the label keeps its own font. Otherwise only the pixel size changes, since the
    // font is a copy of the current one.
    if (greetingPx > 0) {
        QFont font = text->font();
        font.setPixelSize(greetingPx);
        text->setFont(font);
    }
    text->setAlignment(Qt::AlignCenter);
    // Equal stretches above and below keep the logo and greeting in the vertical middle at any
    // height.
    column->addStretch(1);
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return welcome;
}

// sy comes before sx here and both have the same type, so swapped arguments would still compile.
Area makeArea(QWidget *parent, const RelativeUnit &sy, const RelativeUnit &sx,
              std::function<QWidget *(int)> rowBuilder, std::function<void()> reload)
{
    auto texts = ChatTexts::of(parent);
    Area area;
    area.stack = new QStackedWidget(parent);
    area.list = new LazyListView(area.stack);
    area.list->setObjectName(QStringLiteral("conversationList"));
    area.list->setRowBuilder(std::move(rowBuilder));
    // reload is passed as a copy because the empty view's button needs it too; moving it here
    // would leave that button without its action.
    area.list->setReloadAction(reload, QIcon(ChattingIcons::resource(ChattingIcons::reload)));
    // The first page added to a QStackedWidget becomes the current one, so the list shows until
    // the caller switches.
    area.stack->addWidget(area.list);
    area.shimmer = new ChatShimmer(sy, area.stack);
    area.shimmer->setObjectName(QStringLiteral("listShimmer"));
    area.stack->addWidget(area.shimmer);
    BoxButton::Options reloadLook;
    reloadLook.label = texts->text(ChatText::reload);
    reloadLook.borderColor = AppColors::of(ChattingStyle::accentOrange);
    reloadLook.width = sx(ChattingStyle::reloadWidth);
    auto *button = new BoxButton(reload, sx, sy, reloadLook);
    button->setObjectName(QStringLiteral("listReload"));
    area.empty = new ErrorView({{}, {}, texts->text(ChatText::noMessage), button}, sy, sx);
    area.empty->setObjectName(QStringLiteral("listEmpty"));
    area.stack->addWidget(area.empty);
    return area;
}

void recount(LazyListView *list, int count)
{
    // The offset must be read before setCount(), which may move the position; it is put back once
    // the new count is known.
    const qint64 offset = list->scrollOffset();
    list->setCount(count);
    list->setScrollOffset(offset);
}

void markChosen(QWidget *row)
{
    // The row needs its object name before this call, as the selector is built from it: "row7"
    // gives "#row7 { ... }", which keeps the shade off the row's children. An alpha of 77 out of
    // 255 is about 30 %.
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(
        QStringLiteral("#%1 { background: rgba(158, 158, 158, 77); }").arg(row->objectName()));
}

} // namespace zara::chatting::chat_list
