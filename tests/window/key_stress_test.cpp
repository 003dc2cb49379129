#include <fstream>

#include <unistd.h>

#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "tarvelin_window.h"

namespace {

// Resident set size from the kernel, in bytes.
long residentBytes()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

} // namespace

class KeyStressTest : public QObject {
    Q_OBJECT

private slots:
    void tenThousandKeyChangesKeepTheDisplayRightAndMemoryFlat();
};

// The slider sweeps 0 -> 100 -> 0 ... one key at a time, so every key changes it.
void KeyStressTest::tenThousandKeyChangesKeepTheDisplayRightAndMemoryFlat()
{
    TarvelinWindow window;
    window.load();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* slider = window.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    QSignalSpy changes(slider, &QScrollBar::valueChanged);

    long afterWarmUp = 0;
    for (int change = 1; change <= 10000; ++change) {
        const bool rising = (change - 1) / 100 % 2 == 0;
        QTest::keyClick(slider, rising ? Qt::Key_Right : Qt::Key_Left);
        if (change % 50 == 0)
            QCoreApplication::processEvents(); // let the picture box repaint now and then
        if (change == 100)
            afterWarmUp = residentBytes();
    }
    QCOMPARE(changes.count(), 10000);
    QCOMPARE(slider->value(), 0);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label1(1)"))->text(), QStringLiteral("Октаново число: 0"));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label1(2)"))->text(),
        QStringLiteral("нормален хептан : изо-октан = 100:0"));
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer's quarantine holds freed memory on purpose");
#endif
    QVERIFY2(residentBytes() - afterWarmUp <= 1024L * 1024,
        qPrintable(QStringLiteral("grew by %1 bytes").arg(residentBytes() - afterWarmUp)));
}

QTEST_MAIN(KeyStressTest)
#include "key_stress_test.moc"
