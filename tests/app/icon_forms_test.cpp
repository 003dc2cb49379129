#include <QFile>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include "qt_conversions.h"
#include "tarvelin_project.h"

namespace {

const QString kSource = QStringLiteral(TARVELIN_ICON_SOURCE);
const QString kBuilt = QStringLiteral(TARVELIN_ICON_DIR);

QImage argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class IconFormsTest : public QObject {
    Q_OBJECT

private slots:
    void everyFormShowsTheSourcePicture_data();
    void everyFormShowsTheSourcePicture();
    void programIconIsTheSourcePicture();
    void iconIsSmallPalettedAndTransparentAroundAnOpaqueHamburger();
    void windowsIconIsAnEightBitImageWithPaletteAndMask();
    void resourceGroupNamesTheImageAsIcon30001();
};

void IconFormsTest::everyFormShowsTheSourcePicture_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("desktop PNG") << kBuilt + "/tarvelin.png";
    QTest::newRow("Windows ICO") << kBuilt + "/tarvelin.ico";
}

void IconFormsTest::everyFormShowsTheSourcePicture()
{
    QFETCH(QString, path);
    const QImage form(path);
    QVERIFY2(!form.isNull(), qPrintable(path));
    QCOMPARE(argb(form), argb(QImage(kSource)));
}

void IconFormsTest::programIconIsTheSourcePicture()
{
    QCOMPARE(toQImage(TarvelinProject.icon), argb(QImage(kSource)));
}

void IconFormsTest::iconIsSmallPalettedAndTransparentAroundAnOpaqueHamburger()
{
    const QImage icon = argb(QImage(kBuilt + "/tarvelin.png"));
    QCOMPARE(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            colours.insert(icon.pixel(x, y));
    QVERIFY(colours.size() <= 256);
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        QCOMPARE(qAlpha(icon.pixel(corner)), 0);
    for (int y = 8; y < 24; ++y)
        QCOMPARE(qAlpha(icon.pixel(16, y)), 255);
}

// ICONDIR, one ICONDIRENTRY, then BITMAPINFOHEADER and a 256-entry palette.
void IconFormsTest::windowsIconIsAnEightBitImageWithPaletteAndMask()
{
    QFile file(kBuilt + "/tarvelin.ico");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(ico.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(ico.constData() + at); };
    QCOMPARE(u16(2), 1);     // an icon
    QCOMPARE(u16(4), 1);     // one image
    QCOMPARE(u16(6 + 6), 8); // bits per pixel in the entry
    const int image = int(u32(6 + 12));
    QCOMPARE(u32(image), 40U);
    QCOMPARE(u32(image + 4), 32U);
    QCOMPARE(u32(image + 8), 64U); // colour half and mask half
    QCOMPARE(u16(image + 14), 8);
    QCOMPARE(u32(image + 32), 256U);
    const int size = 40 + 256 * 4 + 32 * 32 + 4 * 32;
    QCOMPARE(u32(6 + 8), quint32(size));
    QCOMPARE(ico.size(), image + size);
    QCOMPARE(quint8(ico[image + 40 + 1024 + 1024]), quint8(0xFF)); // the bottom row's mask: all transparent
}

void IconFormsTest::resourceGroupNamesTheImageAsIcon30001()
{
    QFile group(kBuilt + "/tarvelin_icon_group.bin");
    QVERIFY(group.open(QIODevice::ReadOnly));
    const QByteArray bytes = group.readAll();
    QCOMPARE(bytes.size(), 6 + 14);
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 6 + 12), 30001);
    QFile bitmap(kBuilt + "/tarvelin_icon.bmp");
    QVERIFY(bitmap.open(QIODevice::ReadOnly));
    QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 6 + 8), quint32(bitmap.size()));
}

QTEST_GUILESS_MAIN(IconFormsTest)
#include "icon_forms_test.moc"
