/*
 * Gives UI tests a shown window where pages and sheets can be pushed on a Navigator. The
 * constructor sets process-wide switches, installs the texts and then builds the navigator, whose
 * first route fills in page; the destructor resets the switches. Tests work through window,
 * navigator and page.
 */
#pragma once

#include "platform/localization/localization_scope.h"
#include "support/async.h"
#include "ui/l10n/ui_kit_texts.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/sheets/my_draggable_scrollable_sheet.h"
#include "ui/sizing/keyboard_inset.h"
#include "ui/text/plain_label.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace zara::test {

// A window with a navigator and a plain page under it, the kit's texts in the given language,
// instant transitions and no keyboard.
struct SheetStage
{
    QWidget window;
    Navigator *navigator = nullptr;
    // Set by the route callback, so it points to the home page generated last.
    QWidget *page = nullptr;

    explicit SheetStage(QLocale::Language language = QLocale::Vietnamese, QSize size = {800, 900})
    {
        Navigator::setInstantTransitions(true);
        KeyboardInset::setHeight(0);
        MyDraggableScrollableSheet::resetMaxSize();
        // Comes before the navigator is built, so the texts are in place for its first page.
        LocalizationScope::install(&window, QLocale(language), {ui::UiKitTexts::delegate()});
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        Navigator::Options options;
        options.onGenerateRoute = [this](const RouteSettings &) {
            page = new PlainLabel(QStringLiteral("Trang chủ"));
            page->setAutoFillBackground(true);
            static_cast<QLabel *>(page)->setAlignment(Qt::AlignCenter);
            return new PageRoute(page);
        };
        navigator = new Navigator(options);
        layout->addWidget(navigator);
        window.resize(size);
        window.show();
        spin(10);
    }
    // Resets to fixed values, not to the earlier ones, while window still exists.
    ~SheetStage()
    {
        Navigator::setInstantTransitions(false);
        KeyboardInset::setHeight(0);
        MyDraggableScrollableSheet::resetMaxSize();
    }

    int routeCount() const { return int(navigator->routes().size()); }
};

} // namespace zara::test
