#include <optional>

#include <QTest>

#include "platform_speech.h"

// Asking the accessibility bus whether a screen reader runs, where there is
// no session bus to ask: a program started outside a desktop session.
class ScreenReaderQuestionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void withNoSessionBusTheAnswerIsNoAtOnce();
};

void ScreenReaderQuestionTest::initTestCase()
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tarvelin-test-bus");
}

void ScreenReaderQuestionTest::withNoSessionBusTheAnswerIsNoAtOnce()
{
    QObject context;
    std::optional<bool> answered;
    AskWhetherScreenReaderRuns(&context, [&answered](bool runs) { answered = runs; });
    QTRY_VERIFY_WITH_TIMEOUT(answered.has_value(), 500);
    QCOMPARE(*answered, false);
}

QTEST_GUILESS_MAIN(ScreenReaderQuestionTest)
#include "screen_reader_question_test.moc"
