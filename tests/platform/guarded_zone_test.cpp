#include "platform/guarded_zone.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zara;

namespace {

// Collects what is printed through Qt's message handler while it lives.
class PrintedLines
{
public:
    PrintedLines() { m_previous = qInstallMessageHandler(&PrintedLines::collect); }
    ~PrintedLines()
    {
        qInstallMessageHandler(m_previous);
        lines().clear();
    }
    static QStringList &lines()
    {
        static QStringList all;
        return all;
    }

private:
    static void collect(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        lines() << message;
    }
    QtMessageHandler m_previous = nullptr;
};

} // namespace

TEST(GuardedZone, PrintsWithoutCredentialsUntilAReporterIsSet)
{
    GuardedZone::setReporter({});
    PrintedLines printed;
    GuardedZone::report(
        std::make_exception_ptr(std::runtime_error(
            R"(login failed: {\"access_token\":\"tok77\"} at https://agent:pw55@host)")),
        QStringLiteral("password=pw66"));
    ASSERT_EQ(PrintedLines::lines().size(), 1);
    const QString line = PrintedLines::lines().first();
    EXPECT_TRUE(line.startsWith(QStringLiteral("Uncaught app exception"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("login failed")));
    for (const char *secret : {"tok77", "pw55", "pw66"})
        EXPECT_FALSE(line.contains(QString::fromUtf8(secret))) << line.toStdString();
}

TEST(GuardedZone, TheReporterIsHandedTheErrorItWasGiven)
{
    std::exception_ptr handed;
    QString text;
    GuardedZone::setReporter([&](std::exception_ptr error, const QString &t, const QString &) {
        handed = error;
        text = t;
    });
    const auto given = std::make_exception_ptr(std::logic_error("no handler for event"));
    auto kindOf = [](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::logic_error &) {
            return "logic";
        } catch (...) {
            return "other";
        }
    };

    GuardedZone::report(given); // outside any catch handler
    ASSERT_TRUE(handed);
    EXPECT_STREQ(kindOf(handed), "logic");
    EXPECT_EQ(text, QStringLiteral("no handler for event"));

    handed = nullptr;
    try {
        throw std::runtime_error("being handled");
    } catch (...) {
        GuardedZone::report(given); // inside a handler of another error
    }
    ASSERT_TRUE(handed);
    EXPECT_STREQ(kindOf(handed), "logic");
    GuardedZone::setReporter({});
}
