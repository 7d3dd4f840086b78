// The built-in pictures, read and decoded as the game reads them.
#include "pictures_test.h"

#include "game_window.h"
#include "pictures.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTest>

namespace {

// Every face, and only a face, is drawn inside this part of the head.
constexpr QRect faceArea(5, 13, 22, 15);

const QString names[] = {"mokepi0", "mokepi1", "mokepi2", "mokepi3", "mokepi4", "usiro"};

QImage decoded(const QString& name)
{
    QImageReader reader(":/assets/" + name + ".gif");
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

QSet<QRgb> coloursOf(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Walks a GIF's blocks; returns the number of images, and whether any is
// interlaced or carries a table of its own.
struct GifLayout {
    int images = 0;
    bool interlaced = false;
    bool localTable = false;
    bool endsWithTrailer = false;
};

GifLayout layoutOf(const QByteArray& gif)
{
    GifLayout layout;
    auto byte = [&](qsizetype at) { return at < gif.size() ? quint8(gif[at]) : quint8(0); };
    auto skipSubBlocks = [&](qsizetype at) {
        while (at < gif.size() && byte(at) != 0)
            at += byte(at) + 1;
        return at + 1;
    };
    qsizetype at = 13 + ((byte(10) & 0x80) ? 3 * (2 << (byte(10) & 7)) : 0);
    while (at < gif.size()) {
        switch (byte(at)) {
        case ',':
            ++layout.images;
            layout.localTable |= (byte(at + 9) & 0x80) != 0;
            layout.interlaced |= (byte(at + 9) & 0x40) != 0;
            at = skipSubBlocks(at + 11);
            break;
        case '!':
            at = skipSubBlocks(at + 2);
            break;
        case ';':
            layout.endsWithTrailer = at == gif.size() - 1;
            return layout;
        default:
            return layout;
        }
    }
    return layout;
}

} // namespace

void PicturesTest::everyCardPictureIsAPlainGif87a_data()
{
    QTest::addColumn<QString>("name");
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void PicturesTest::everyCardPictureIsAPlainGif87a()
{
    QFETCH(QString, name);
    QFile file(":/assets/" + name + ".gif");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray gif = file.readAll();
    QCOMPARE(gif.left(6), QByteArray("GIF87a"));
    QCOMPARE(quint8(gif[10]) & 0x87, 0x87);  // a global table of 256 entries
    const GifLayout layout = layoutOf(gif);
    QCOMPARE(layout.images, 1);
    QVERIFY(!layout.interlaced);
    QVERIFY(!layout.localTable);
    QVERIFY(layout.endsWithTrailer);
}

void PicturesTest::everyCardPictureIsACardOnTheWindowsGround_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<QRgb>>("extraColours");
    const QRgb red = qRgb(255, 0, 0), white = qRgb(255, 255, 255), grey = qRgb(132, 132, 132);
    QTest::newRow("face 0") << "mokepi0" << QList<QRgb>{};
    QTest::newRow("face 1") << "mokepi1" << QList<QRgb>{red, white};
    QTest::newRow("face 2") << "mokepi2" << QList<QRgb>{grey};
    QTest::newRow("face 3") << "mokepi3" << QList<QRgb>{white};
    QTest::newRow("face 4") << "mokepi4" << QList<QRgb>{red};
    QTest::newRow("back") << "usiro" << QList<QRgb>{};
}

void PicturesTest::everyCardPictureIsACardOnTheWindowsGround()
{
    QFETCH(QString, name);
    QFETCH(QList<QRgb>, extraColours);
    const QImage image = decoded(name);
    QCOMPARE(image.size(), QSize(cardSize, cardSize));

    const QRgb ground = GameWindow::background.rgb();
    for (int i = 0; i < 32; ++i)
        for (QPoint p : {QPoint(i, 31), QPoint(0, i), QPoint(31, i)})
            QCOMPARE(image.pixel(p), ground);

    QSet<QRgb> allowed{ground, qRgb(0, 0, 0), qRgb(0, 132, 0), qRgb(0, 255, 0), qRgb(255, 255, 0)};
    for (QRgb c : extraColours)
        allowed.insert(c);
    QVERIFY(allowed.contains(coloursOf(image)));
    // Each extra colour is there for a reason: the face uses it.
    for (QRgb c : extraColours)
        QVERIFY(coloursOf(image.copy(faceArea)).contains(c));
}

void PicturesTest::theHeadIsTheSameOnEveryCardAndOnlyTheFacesDiffer()
{
    const QImage back = decoded("usiro");
    QList<QImage> faces;
    for (int k = 0; k < 5; ++k)
        faces << decoded(names[k]);

    for (int k = 0; k < 5; ++k) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (!faceArea.contains(x, y))
                    QVERIFY2(faces[k].pixel(x, y) == back.pixel(x, y),
                             qPrintable(QString("face %1 differs from the back at %2,%3").arg(k).arg(x).arg(y)));
        QVERIFY2(differingPixels(faces[k], back) >= 20, qPrintable(QString("face %1 is too like the back").arg(k)));
        for (int j = 0; j < k; ++j)
            QVERIFY2(differingPixels(faces[k], faces[j]) >= 20,
                     qPrintable(QString("faces %1 and %2 are too alike").arg(j).arg(k)));
    }
}

void PicturesTest::theIconIsFaceZeroOnATransparentGround()
{
    QString error;
    const std::optional<Pictures> pictures = Pictures::load(error);
    QVERIFY2(pictures, qPrintable(error));
    const QImage icon = pictures->icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(32, 32));
    const QImage face = decoded("mokepi0");
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (face.pixel(x, y) == GameWindow::background.rgb()) {
                QCOMPARE(qAlpha(icon.pixel(x, y)), 0);
            } else {
                QCOMPARE(qAlpha(icon.pixel(x, y)), 255);
                QCOMPARE(icon.pixel(x, y) | 0xff000000, face.pixel(x, y));
            }
        }
}

void PicturesTest::theWebPagesIconsAreTheIconEnlargedWithoutSmoothing_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("192 px") << 192;
    QTest::newRow("512 px") << 512;
}

// Made once with icon-png and kept in data/web, for the web build has no Qt.
void PicturesTest::theWebPagesIconsAreTheIconEnlargedWithoutSmoothing()
{
    QFETCH(int, size);
    const QString path = QStringLiteral(MOKEPI_SOURCE_DIR "/data/web/icon-%1.png").arg(size);
    const QImage made = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!made.isNull(), qPrintable("cannot read " + path));
    QCOMPARE(made.size(), QSize(size, size));
    const QImage icon = QImage(":/assets/icon.ico").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(32, 32));
    const int factor = size / 32;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb want = icon.pixel(x / factor, y / factor);
            const QRgb got = made.pixel(x, y);
            if (qAlpha(want) == 0 ? qAlpha(got) != 0 : got != want)
                QFAIL(qPrintable(QStringLiteral("%1 differs at %2,%3").arg(path).arg(x).arg(y)));
        }
}
