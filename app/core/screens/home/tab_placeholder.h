#pragma once

#include <QWidget>

namespace zara {

class Navigator;
class NavigatorKey;

// The root of a tab whose feature is not part of the program yet. Like every tab root it makes
// its own navigator with the tab's inner key and the shell's navigator observer, so pages can
// be pushed in the tab; its first page names the screen it stands for.
class TabPlaceholder final : public QWidget
{
    Q_OBJECT
public:
    TabPlaceholder(const QString &pageKey, NavigatorKey *innerKey, QWidget *parent = nullptr);

    Navigator *navigator() const { return m_navigator; }

private:
    Navigator *m_navigator = nullptr;
};

} // namespace zara
