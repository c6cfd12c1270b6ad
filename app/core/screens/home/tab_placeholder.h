#pragma once

#include <QWidget>

namespace zara {

// The root of a tab whose feature is not part of the program yet: an empty page that keeps the
// tab's place in the shell.
class TabPlaceholder final : public QWidget
{
    Q_OBJECT
public:
    TabPlaceholder(const QString &pageKey, QWidget *parent = nullptr);
};

} // namespace zara
