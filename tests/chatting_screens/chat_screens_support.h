#pragma once

// What the chat screens' tests share: unit scales, a Vietnamese or English text scope, a window
// of a fixed size holding one widget, and a launcher that records what would leave the program.
#include "chatting/localization/chat_texts.h"
#include "platform/localization/localization_scope.h"
#include "platform/widgets/url_launcher.h"
#include "ui/l10n/ui_kit_texts.h"
#include "ui/sizing/relative_unit.h"
#include "ui/theme/app_fonts.h"

#include <QVBoxLayout>
#include <QWidget>
#include <memory>

namespace zara::chatting::test {

inline RelativeUnit unit()
{
    return [](double v) { return v; };
}

// A top-level window of the given size with the chat and kit texts of a language; the widget
// fills it.
struct ChatStage
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();

    explicit ChatStage(QSize size = {500, 700}, QLocale::Language language = QLocale::Vietnamese)
    {
        AppFonts::load();
        LocalizationScope::install(window.get(), QLocale(language),
                                   {ChatTexts::delegate(), ui::UiKitTexts::delegate()});
        window->resize(size);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

    template <typename W> W *hold(W *widget, Qt::Alignment alignment = {})
    {
        static_cast<QVBoxLayout *>(window->layout())->addWidget(widget, 0, alignment);
        return widget;
    }
    void addStretch() { static_cast<QVBoxLayout *>(window->layout())->addStretch(1); }

    void show()
    {
        window->show();
        window->layout()->activate();
    }
};

// Records what would have been opened outside the application.
class RecordingLauncher final : public UrlLauncher
{
public:
    QList<QUrl> opened;
    RecordingLauncher() { UrlLauncher::setGlobal(this); }
    ~RecordingLauncher() override { UrlLauncher::setGlobal(nullptr); }

protected:
    bool launchExternally(const QUrl &url) override
    {
        opened << url;
        return true;
    }
};

} // namespace zara::chatting::test
