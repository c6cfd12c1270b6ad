#pragma once

// Saving pictures of widgets for a person to look at. Header-only: only widget tests include it.
#include "support/async.h"
#include "ui/text/plain_label.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTextBrowser>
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

// Every label and text view that the widget shows reads its text as plain text unless it was
// marked as showing sanitised markup (OutsideText::markSanitisedHtml): a label left in Qt's
// automatic format turns a name or a message with a known tag into markup. Qt's own parts
// (named qt_*) are left out. Each offender is a failure naming the screen and the text.
inline void expectPlainTextViews(QWidget *widget, const QString &name)
{
    QList<QWidget *> all = widget->findChildren<QWidget *>();
    all.prepend(widget);
    for (QWidget *w : all) {
        if (w != widget && !w->isVisibleTo(widget))
            continue;
        if (w->objectName().startsWith(QLatin1String("qt_")) || OutsideText::showsSanitisedHtml(w))
            continue;
        if (const auto *label = qobject_cast<QLabel *>(w)) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText)
                << name.toStdString() << ": a label that reads markup, "
                << w->metaObject()->className() << " \"" << w->objectName().toStdString()
                << "\" showing \"" << label->text().left(80).toStdString() << '"';
        } else if (qobject_cast<const QTextBrowser *>(w)) {
            ADD_FAILURE() << name.toStdString() << ": a text view not marked as showing "
                          << "sanitised markup, " << w->metaObject()->className() << " \""
                          << w->objectName().toStdString() << '"';
        }
    }
}

// Lets layouts and animations settle for settleMs, then saves the widget as <name>.png in
// screenshotDir() and answers the picture (null when the widget could not be drawn). The
// labels and text views it shows are held to expectPlainTextViews.
inline QImage saveScreenshot(QWidget *widget, const QString &name, int settleMs = 30)
{
    spin(settleMs);
    expectPlainTextViews(widget, name);
    const QImage image = widget->grab().toImage();
    EXPECT_FALSE(image.isNull()) << name.toStdString();
    const QString path = screenshotDir() + QLatin1Char('/') + name + QStringLiteral(".png");
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    return image;
}

} // namespace zara::test
