#include <cstddef>

#include <malloc.h>

#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "tarvelin_window.h"

namespace {

// The heap's bytes in use: the resident size also moves with the pages the
// kernel maps in, by a megabyte now and then on a busy machine.
std::ptrdiff_t heapInUse()
{
    const auto heap = mallinfo2();
    return static_cast<std::ptrdiff_t>(heap.uordblks + heap.hblkhd);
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
    // A count, not a QSignalSpy: a spy keeps every signal's arguments, which
    // over ten thousand changes is most of a megabyte of its own.
    int changes = 0;
    connect(slider, &QScrollBar::valueChanged, this, [&changes] { ++changes; });

    std::ptrdiff_t afterWarmUp = 0;
    for (int change = 1; change <= 10000; ++change) {
        const bool rising = (change - 1) / 100 % 2 == 0;
        QTest::keyClick(slider, rising ? Qt::Key_Right : Qt::Key_Left);
        if (change % 50 == 0)
            QCoreApplication::processEvents(); // let the picture box repaint now and then
        if (change == 100)
            afterWarmUp = heapInUse();
    }
    QCOMPARE(changes, 10000);
    QCOMPARE(slider->value(), 0);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label1(1)"))->text(), QStringLiteral("Октаново число: 0"));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label1(2)"))->text(),
        QStringLiteral("нормален хептан : изо-октан = 100:0"));
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer's quarantine holds freed memory on purpose");
#endif
    // A few kilobytes of Qt's own caches; a leak of 27 bytes a change is more.
    constexpr std::ptrdiff_t allowed = std::ptrdiff_t{256} * 1024;
    const std::ptrdiff_t growth = heapInUse() - afterWarmUp;
    QVERIFY2(growth <= allowed, qPrintable(QStringLiteral("grew by %1 bytes").arg(growth)));
}

QTEST_MAIN(KeyStressTest)
#include "key_stress_test.moc"
