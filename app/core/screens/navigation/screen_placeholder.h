#pragma once

#include <QWidget>

namespace zara {

// The page shown for a screen whose package is not part of the program yet: a white page that
// names the screen it stands for. Its object name is "placeholder:" followed by that name.
class ScreenPlaceholder final : public QWidget
{
    Q_OBJECT
public:
    explicit ScreenPlaceholder(const QString &screenName, QWidget *parent = nullptr);

    const QString &screenName() const { return m_screenName; }
    QString text() const;

private:
    QString m_screenName;
};

} // namespace zara
