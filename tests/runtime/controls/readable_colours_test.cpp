#include <cmath>

#include <QColor>
#include <QTest>

#include "readable_colours.h"

class ReadableColoursTest : public QObject {
    Q_OBJECT

private slots:
    void contrastIsMeasuredAsWcagDoes_data();
    void contrastIsMeasuredAsWcagDoes();
    void aFocusMarkKeepsTheHighlightOnlyWhereItStandsOut_data();
    void aFocusMarkKeepsTheHighlightOnlyWhereItStandsOut();
};

void ReadableColoursTest::contrastIsMeasuredAsWcagDoes_data()
{
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("a colour on itself") << QColor(210, 30, 30) << QColor(210, 30, 30) << 1.0;
    QTest::newRow("the lightest grey that reads on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("black on the iso-octane legend") << QColor(Qt::black) << QColor(255, 0, 0) << 5.25;
}

void ReadableColoursTest::contrastIsMeasuredAsWcagDoes()
{
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    const double measured = contrastRatio(first, second);
    QVERIFY2(std::abs(measured - ratio) < 0.01, qPrintable(QString::number(measured)));
}

void ReadableColoursTest::aFocusMarkKeepsTheHighlightOnlyWhereItStandsOut_data()
{
    QTest::addColumn<QColor>("highlight");
    QTest::addColumn<QColor>("over");
    QTest::addColumn<QColor>("mark");
    const QColor fallback(Qt::black);
    QTest::newRow("Fusion's blue on its light thumb")
        << QColor(48, 140, 198) << QColor(239, 239, 239) << QColor(48, 140, 198);
    QTest::newRow("Fusion's blue on the design's lilac") << QColor(48, 140, 198) << QColor(192, 192, 255) << fallback;
    QTest::newRow("a highlight the colour of what it marks") << QColor(53, 53, 53) << QColor(53, 53, 53) << fallback;
}

void ReadableColoursTest::aFocusMarkKeepsTheHighlightOnlyWhereItStandsOut()
{
    QFETCH(QColor, highlight);
    QFETCH(QColor, over);
    QFETCH(QColor, mark);
    QCOMPARE(focusMarkColour(highlight, over, Qt::black), mark);
}

QTEST_APPLESS_MAIN(ReadableColoursTest)
#include "readable_colours_test.moc"
