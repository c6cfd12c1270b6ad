#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {

// One result of a recogniser while listening: the words of its best alternative (empty when it
// has none) and whether the phrase is final.
struct SpeechResult
{
    QString recognizedWords;
    bool finalResult = false;
    friend bool operator==(const SpeechResult &, const SpeechResult &) = default;
};

// The platform's speech recogniser, shared by the whole process. initialize answers whether
// recognition is available (once it has answered true, later calls answer true at once); listen
// delivers partial and final results for a locale id ("vi-VN", "en_US"); stop ends listening and
// delivers the last result as final; cancel ends it without a result.
class SpeechRecognizer : public QObject
{
    Q_OBJECT
public:
    using ResultHandler = std::function<void(const SpeechResult &)>;

    using QObject::QObject;
    ~SpeechRecognizer() override;

    virtual QCoro::Task<bool> initialize() = 0;
    virtual QCoro::Task<> listen(ResultHandler onResult, QString localeId) = 0;
    virtual QCoro::Task<> stop() = 0;
    virtual QCoro::Task<> cancel() = 0;
    virtual bool isListening() const = 0;

    // The recogniser of this platform. Linux desktops have none: it answers "unavailable".
    static std::shared_ptr<SpeechRecognizer> createPlatformRecognizer();
};

} // namespace zara
