#pragma once

#include <QWidget>

class QStackedLayout;

namespace zara {

class Navigator;

// Several navigators in one place (the shell's tab stacks), one of them shown. The others keep
// their pages alive but are neither painted nor given input until they are shown again.
class NavigatorStack final : public QWidget
{
    Q_OBJECT
public:
    explicit NavigatorStack(QWidget *parent = nullptr);

    // Takes the navigator; answers its index.
    int addNavigator(Navigator *navigator);
    int count() const;
    Navigator *navigatorAt(int index) const;

    int currentIndex() const;
    Navigator *currentNavigator() const;
    void setCurrentIndex(int index);

Q_SIGNALS:
    void currentChanged(int index);

private:
    QStackedLayout *m_layout;
};

} // namespace zara
