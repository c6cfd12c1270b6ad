#pragma once

#include "platform/speech/speech_recognizer.h"

#include <QStringList>

namespace zara::test {

// A recogniser driven by the test: initialize answers `available`; listen keeps the handler and
// the locale; say() delivers a result; stop delivers the last words as final.
class FakeSpeechRecognizer final : public SpeechRecognizer
{
public:
    bool available = true;
    bool listening = false;
    QString lastLocale;
    int cancels = 0;
    QString lastWords;
    ResultHandler handler;

    QCoro::Task<bool> initialize() override { co_return available; }
    QCoro::Task<> listen(ResultHandler onResult, QString localeId) override
    {
        handler = std::move(onResult);
        lastLocale = std::move(localeId);
        listening = true;
        co_return;
    }
    QCoro::Task<> stop() override
    {
        if (listening && handler)
            handler({lastWords, true});
        listening = false;
        co_return;
    }
    QCoro::Task<> cancel() override
    {
        ++cancels;
        listening = false;
        co_return;
    }
    bool isListening() const override { return listening; }

    void say(const QString &words, bool final)
    {
        lastWords = words;
        if (handler)
            handler({words, final});
    }
};

} // namespace zara::test
