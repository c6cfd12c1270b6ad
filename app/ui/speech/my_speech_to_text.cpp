/*
 * Runs dictation inside a sheet, from the microphone tap to the text handed to the opener. The
 * constructor builds the widgets and starts initialising the shared recogniser; taps then start or
 * stop listening, and results arrive through a handler. The state sits in the listening flag and
 * two texts: the committed one, and the recognised one that also includes the phrase still being
 * spoken. Each change ends in redraw(), which derives the visible widgets from that state. Work
 * that waits on the recogniser checks a shared alive flag before it touches the widget again.
 */
#include "ui/speech/my_speech_to_text.h"

#include "platform/guarded_zone.h"
#include "platform/speech/speech_recognizer.h"
#include "ui/assets/kit_assets.h"
#include "ui/assets/sheet_icons.h"
#include "ui/buttons/my_icon_circle_button.h"
#include "ui/l10n/kit_texts.h"
#include "ui/navigation/sheet_closing.h"
#include "ui/sheets/my_bottom_sheet.h"
#include "ui/sheets/sheets_style.h"
#include "ui/speech/speech_style.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace zara {

namespace {

// The one slot behind speechService() and setSpeechService(); it is empty until either fills it.
std::shared_ptr<SpeechRecognizer> &sharedService()
{
    static std::shared_ptr<SpeechRecognizer> service;
    return service;
}

// Besides full stops, question and exclamation marks, a colon, backslash or hyphen also lets the
// next phrase keep its capitals.
bool endsSentence(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char('?') || c == QLatin1Char('!') ||
           c == QLatin1Char(':') || c == QLatin1Char('\\') || c == QLatin1Char('-');
}

QLabel *blackLabel(const QFont &font)
{
    auto *label = new PlainLabel;
    label->setFont(font);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, AppColors::of(AppColors::black));
    label->setPalette(palette);
    return label;
}

} // namespace

// The platform recogniser is made on first use. Setting a null service therefore brings it back at
// the next call.
std::shared_ptr<SpeechRecognizer> MySpeechToText::speechService()
{
    auto &service = sharedService();
    if (!service)
        service = SpeechRecognizer::createPlatformRecognizer();
    return service;
}

// A sheet that is already open keeps the recogniser it took when it was built.
void MySpeechToText::setSpeechService(std::shared_ptr<SpeechRecognizer> service)
{
    sharedService() = std::move(service);
}

MySpeechToText::MySpeechToText(RelativeUnit sy, RelativeUnit sx, QString currentText,
                               std::function<void(const QString &)> onResult, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_currentText(std::move(currentText))
    , m_onResult(std::move(onResult))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_text = blackLabel(AppFonts::inter(m_sy(SpeechStyle::textSize), 500));
    m_textGap = new QWidget;
    m_textGap->setFixedHeight(px(m_sy(SpeechStyle::textGap)));
    m_caption = blackLabel(AppFonts::inter(m_sy(SpeechStyle::captionSize)));
    m_caption->setAlignment(Qt::AlignCenter);

    const double diameter = m_sy(SpeechStyle::buttonSize);
    m_clear = new MyIconCircleButton(m_sy, {.onTap = [this] { deleteText(); },
                                            .color = AppColors::of(SpeechStyle::clearIcon),
                                            .icon = QString::fromLatin1(KitIcons::close)});
    m_confirm = new MyIconCircleButton(m_sy, {.onTap = [this] { confirm(); },
                                              .color = AppColors::of(SpeechStyle::confirmIcon),
                                              .icon = QString::fromLatin1(KitIcons::check)});
    m_row = new QHBoxLayout;
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    // Three cells of equal stretch with a fixed minimum height keep the main button in the middle
    // and the row's height steady while the outer buttons are hidden.
    for (auto &cell : m_cells) {
        cell = new QWidget;
        cell->setMinimumHeight(px(diameter));
        auto *centre = new QHBoxLayout(cell);
        centre->setContentsMargins(0, 0, 0, 0);
        m_row->addWidget(cell, 1);
    }
    m_cells[0]->layout()->addWidget(m_clear);
    m_cells[0]->layout()->setAlignment(m_clear, Qt::AlignCenter);
    m_cells[2]->layout()->addWidget(m_confirm);
    m_cells[2]->layout()->setAlignment(m_confirm, Qt::AlignCenter);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_text);
    column->addWidget(m_textGap);
    column->addLayout(m_row);
    column->addWidget(m_caption);
    // Must come after all labels, buttons and cells exist, because redraw() uses them without
    // checks; it also creates the main button.
    redraw();
    initSpeech();
}

// Clearing the flag first stops pending coroutines and result handlers from using the destroyed
// widget. A recogniser still listening is cancelled, and the coroutine holds its own reference so
// that the service outlives this object.
MySpeechToText::~MySpeechToText()
{
    *m_alive = false;
    if (m_speechToText && m_speechToText->isListening()) {
        auto service = m_speechToText;
        spawn([service]() -> QCoro::Task<> { co_await service->cancel(); },
              QStringLiteral("MySpeechToText cancel"));
    }
}

// Returns only the part to append, not the base. With base "Call" and words "Him now" it gives "
// him now"; with base "Done." the words keep their capital. An empty base falls back to the
// opener's text, so the first phrase may begin with a space. If both are empty the words come back
// unchanged.
QString MySpeechToText::joinPhrase(const QString &base, const QString &currentText,
                                   const QString &words)
{
    if (base.isEmpty() && currentText.isEmpty())
        return words;
    const QString &before = base.isEmpty() ? currentText : base;
    const bool keepCase = endsSentence(before.back());
    return QLatin1Char(' ') + (keepCase ? words : words.toLower());
}

// Takes the recogniser once for this sheet's whole life and initialises it in the background. If
// that fails, closing is left to the event loop, and the timer is dropped should the widget go
// first.
void MySpeechToText::initSpeech()
{
    m_speechToText = speechService();
    auto alive = m_alive;
    auto service = m_speechToText;
    spawn(
        [this, alive, service]() -> QCoro::Task<> {
            auto initialising = service->initialize();
            const bool enabled = co_await initialising;
            if (!*alive)
                co_return;
            m_speechEnabled = enabled;
            if (enabled)
                co_return;
            // Unavailable: the sheet goes right after it was shown.
            QTimer::singleShot(0, this, [this] { closeSheet(); });
        },
        QStringLiteral("MySpeechToText initialise"));
}

void MySpeechToText::startListening()
{
    // The flag changes before the recogniser has answered, so the stop button appears at once.
    if (!m_listening) {
        m_listening = true;
        redraw();
    }
    auto alive = m_alive;
    auto service = m_speechToText;
    const QString locale = KitTexts::localeId(this);
    spawn(
        [this, alive, service, locale]() -> QCoro::Task<> {
            // The handler carries its own copy of the alive flag, because the recogniser may still
            // deliver a result after the sheet is gone.
            SpeechRecognizer::ResultHandler handler = [this, alive](const SpeechResult &result) {
                if (*alive)
                    onSpeechResult(result);
            };
            auto listening = service->listen(handler, locale);
            co_await listening;
        },
        QStringLiteral("MySpeechToText listen"));
}

// Each result replaces the phrase in progress, since the text is always rebuilt from the committed
// part. With "Done." committed, the results "We" and then "We go" show "Done. We" and then "Done.
// We go". Only a final result moves the committed text forward.
void MySpeechToText::onSpeechResult(const SpeechResult &result)
{
    const QString base = m_committedText.trimmed();
    m_recognizedText = base + joinPhrase(base, m_currentText, result.recognizedWords);
    if (result.finalResult)
        m_committedText = m_recognizedText;
    redraw();
}

// Unlike starting, the flag and the button change only once the recogniser has stopped. The check
// after the wait also covers two quick taps, where the first has already reset the flag.
void MySpeechToText::stopListening()
{
    auto alive = m_alive;
    auto service = m_speechToText;
    spawn(
        [this, alive, service]() -> QCoro::Task<> {
            auto stopping = service->stop();
            co_await stopping;
            if (!*alive || !m_listening)
                co_return;
            m_listening = false;
            redraw();
        },
        QStringLiteral("MySpeechToText stop"));
}

void MySpeechToText::deleteText()
{
    m_recognizedText.clear();
    // The committed text must go too, or the next result would bring the deleted words back.
    m_committedText.clear();
    redraw();
}

// The text is handed over before the sheet closes, while this widget is sure to exist. Once a
// close has succeeded, further taps deliver nothing.
void MySpeechToText::confirm()
{
    if (m_closed)
        return;
    if (m_onResult)
        m_onResult(m_recognizedText);
    closeSheet();
}

void MySpeechToText::closeSheet()
{
    if (m_closed)
        return;
    // Keeps the outcome of the attempt, so a close that reports false can be tried again.
    m_closed = SheetClosing::close(this);
}

void MySpeechToText::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    redraw(); // the captions follow the kit's table of the place the sheet is shown at
}

// Brings the widgets in line with the text and the listening flag. The main button is made anew
// each time, so a pointer from mainButton() must not be kept across a state change.
void MySpeechToText::redraw()
{
    const bool hasText = !m_recognizedText.isEmpty();
    m_text->setText(m_recognizedText);
    m_text->setVisible(hasText);
    m_textGap->setVisible(hasText);
    m_clear->setVisible(hasText);
    m_confirm->setVisible(hasText);
    // The middle button: stop while listening, else the microphone.
    if (m_main) {
        // Its own tap may be running: it goes once the event is done.
        m_main->hide();
        // Detached at once, so the middle cell holds just the new button while the old one waits
        // for deletion.
        m_main->setParent(nullptr);
        m_main->deleteLater();
    }
    m_main = new MyIconCircleButton(
        m_sy, {.onTap = [this] { m_listening ? stopListening() : startListening(); },
               .backgroundColor = AppColors::of(SpeechStyle::mainButton),
               .color = AppColors::of(AppColors::white),
               .icon = QString::fromLatin1(m_listening ? SheetIcons::stop : SheetIcons::mic)});
    m_main->setObjectName(m_listening ? QStringLiteral("stop") : QStringLiteral("microphone"));
    m_cells[1]->layout()->addWidget(m_main);
    m_cells[1]->layout()->setAlignment(m_main, Qt::AlignCenter);
    m_caption->setText(
        KitTexts::text(this, m_listening ? KitText::recording : KitText::tapToSpeak));
}

// Takes sx before sy, while the constructor takes sy first. Both have the same type, so the
// compiler would not notice a swap.
ModalSheetRoute *MySpeechToText::openSheet(QWidget *context, const QString &currentText,
                                           std::function<void(const QString &)> onResult,
                                           RelativeUnit sx, RelativeUnit sy)
{
    auto *content = new MySpeechToText(sy, sx, currentText, std::move(onResult));
    return MyBottomSheet::openInKitFrame(context, content, sx, sy, SheetsStyle::frameTopSpeech,
                                         SheetsStyle::speechBottom);
}

} // namespace zara
