#pragma once

#include "platform/speech/speech_recognizer.h"

namespace zara {

// The recogniser of platforms without speech recognition: initialize answers false, listening
// never starts and delivers nothing.
class UnavailableSpeechRecognizer final : public SpeechRecognizer
{
    Q_OBJECT
public:
    using SpeechRecognizer::SpeechRecognizer;

    QCoro::Task<bool> initialize() override;
    QCoro::Task<> listen(ResultHandler onResult, QString localeId) override;
    QCoro::Task<> stop() override;
    QCoro::Task<> cancel() override;
    bool isListening() const override { return false; }
};

} // namespace zara
