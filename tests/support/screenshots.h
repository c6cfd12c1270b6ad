#pragma once

// Saving pictures of widgets for a person to look at. Header-only: only widget tests include it.
#include "support/async.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace zara::test {

// Where the pictures go: the folder named by ZARA_SCREENSHOT_DIR, else ui_screenshots beside
// the test executable (<build>/tests/ui_screenshots); made when missing.
inline QString screenshotDir()
{
    const QByteArray env = qgetenv("ZARA_SCREENSHOT_DIR");
    const QString dir =
        env.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/ui_screenshots")
                      : QString::fromLocal8Bit(env);
    QDir().mkpath(dir);
    return dir;
}

// Lets layouts and animations settle for settleMs, then saves the widget as <name>.png in
// screenshotDir() and answers the picture (null when the widget could not be drawn).
inline QImage saveScreenshot(QWidget *widget, const QString &name, int settleMs = 30)
{
    spin(settleMs);
    const QImage image = widget->grab().toImage();
    EXPECT_FALSE(image.isNull()) << name.toStdString();
    const QString path = screenshotDir() + QLatin1Char('/') + name + QStringLiteral(".png");
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    return image;
}

} // namespace zara::test
