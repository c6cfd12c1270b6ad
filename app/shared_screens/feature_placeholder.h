#pragma once

#include <QWidget>

namespace zara {

// Holds the place of a feature screen whose feature is not built yet: a light card with the
// screen's name, named after it so that tests and the shell can find it.
class FeaturePlaceholder final : public QWidget
{
public:
    FeaturePlaceholder(const QString &screenName, int minimumHeight, QWidget *parent = nullptr);

    QString screenName() const { return objectName(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zara
