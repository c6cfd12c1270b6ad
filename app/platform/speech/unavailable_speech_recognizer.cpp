/*
 * Answers for an absent speech recogniser: its coroutines finish without suspending, and listen()
 * drops the handler uncalled.
 */
#include "platform/speech/unavailable_speech_recognizer.h"

namespace zara {

SpeechRecognizer::~SpeechRecognizer() = default;

// Each call makes a separate recogniser; sharing one is left to the caller.
std::shared_ptr<SpeechRecognizer> SpeechRecognizer::createPlatformRecognizer()
{
    return std::make_shared<UnavailableSpeechRecognizer>();
}

QCoro::Task<bool> UnavailableSpeechRecognizer::initialize()
{
    co_return false;
}

QCoro::Task<> UnavailableSpeechRecognizer::listen(ResultHandler, QString)
{
    co_return;
}

QCoro::Task<> UnavailableSpeechRecognizer::stop()
{
    co_return;
}

QCoro::Task<> UnavailableSpeechRecognizer::cancel()
{
    co_return;
}

} // namespace zara
