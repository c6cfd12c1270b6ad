/*
 * Puts its own function in place of Qt's message handler while an object lives, records each
 * message and passes it on to the handler found before. The handler is a plain function pointer
 * without an object, so the lines and the earlier handler sit in function-local statics. Use one
 * capture at a time, since these are shared; the lines stay readable until the next capture clears
 * them.
 */
#pragma once

#include <QStringList>
#include <QtGlobal>

namespace zara::test {

// Collects the program's console lines while it lives (they are still printed).
class ConsoleCapture final
{
public:
    ConsoleCapture()
    {
        lines().clear();
        m_previous = qInstallMessageHandler(&ConsoleCapture::handle);
        previous() = m_previous;
    }
    ~ConsoleCapture() { qInstallMessageHandler(m_previous); }
    ConsoleCapture(const ConsoleCapture &) = delete;
    ConsoleCapture &operator=(const ConsoleCapture &) = delete;

    static QStringList &lines()
    {
        static QStringList all;
        return all;
    }
    // Lines that begin with prefix.
    static QStringList startingWith(const QString &prefix)
    {
        QStringList found;
        for (const QString &line : lines())
            if (line.startsWith(prefix))
                found << line;
        return found;
    }
    static bool has(const QString &prefix) { return !startingWith(prefix).isEmpty(); }

private:
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        lines() << message;
        // Null until the constructor has stored the earlier handler.
        if (previous())
            previous()(type, context, message);
    }

    QtMessageHandler m_previous = nullptr;
};

} // namespace zara::test
