#pragma once

#include <QObject>

namespace zara {

// The app-wide font size as the UI kit sees it (16 until the application says otherwise). The
// application core forwards every state of its font-size state machine here; relative builders
// rebuild on each change.
class FontSizeNotifier final : public QObject
{
    Q_OBJECT
public:
    static constexpr double kDefault = 16.0;

    static FontSizeNotifier &instance();

    double fontSize() const { return m_fontSize; }
    void setFontSize(double size);

Q_SIGNALS:
    void fontSizeChanged(double size);

private:
    FontSizeNotifier() = default;
    double m_fontSize = kDefault;
};

} // namespace zara
