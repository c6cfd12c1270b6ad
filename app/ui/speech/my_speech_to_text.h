#pragma once

#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QHBoxLayout;

namespace zara {

class MyIconCircleButton;
class ModalSheetRoute;
class SpeechRecognizer;
struct SpeechResult;

// The content of the dictation sheet: a microphone button that starts listening (a stop button
// while it listens), the recognised text growing phrase by phrase, a clear and a confirm
// button. Confirm hands the text to the opener and closes the sheet; any other way of closing
// gives nothing back. When recognition is unavailable the sheet closes itself right after it
// is shown.
class MySpeechToText final : public QWidget
{
    Q_OBJECT
public:
    // currentText: the opener's text, only used to join the first phrase to it.
    MySpeechToText(RelativeUnit sy, RelativeUnit sx, QString currentText,
                   std::function<void(const QString &)> onResult, QWidget *parent = nullptr);
    ~MySpeechToText() override;

    // Opens the dictation sheet in the kit frame (top padding 20, bottom 20 units + 75) on the
    // nearest navigator of context, after closing the keyboard; null without a navigator.
    static ModalSheetRoute *openSheet(QWidget *context, const QString &currentText,
                                      std::function<void(const QString &)> onResult,
                                      RelativeUnit sx, RelativeUnit sy);

    // The process-wide speech service (the platform's recogniser unless replaced).
    static std::shared_ptr<SpeechRecognizer> speechService();
    static void setSpeechService(std::shared_ptr<SpeechRecognizer> service);

    bool speechEnabled() const { return m_speechEnabled; }
    bool isListening() const { return m_listening; }
    QString recognizedText() const { return m_recognizedText; }
    QString committedText() const { return m_committedText; }

    QLabel *textLabel() const { return m_text; }
    QLabel *captionLabel() const { return m_caption; }
    MyIconCircleButton *clearButton() const { return m_clear; }
    MyIconCircleButton *mainButton() const { return m_main; }
    MyIconCircleButton *confirmButton() const { return m_confirm; }

    // The joining rule: the phrase as shown behind base (the committed text trimmed), given the
    // opener's text. Exposed for the sheet's tests and for callers that join phrases alike.
    static QString joinPhrase(const QString &base, const QString &currentText,
                              const QString &words);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void initSpeech();
    void startListening();
    void onSpeechResult(const SpeechResult &result);
    void stopListening();
    void deleteText();
    void confirm();
    void redraw();
    void closeSheet();

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    QString m_currentText;
    std::function<void(const QString &)> m_onResult;
    std::shared_ptr<SpeechRecognizer> m_speechToText;
    bool m_speechEnabled = false;
    bool m_listening = false;
    bool m_closed = false;
    QString m_recognizedText;
    QString m_committedText;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    QLabel *m_text;
    QWidget *m_textGap;
    QHBoxLayout *m_row;
    QWidget *m_cells[3];
    MyIconCircleButton *m_clear;
    MyIconCircleButton *m_main = nullptr;
    MyIconCircleButton *m_confirm;
    QLabel *m_caption;
};

} // namespace zara
