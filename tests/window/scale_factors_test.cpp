// The scale factors a desktop sets for every Qt program, made whole.
#include "scale_factors_test.h"

#include "scale_factors.h"

#include <QTest>

#include <cmath>

void ScaleFactorsTest::aFactorBecomesTheNearestWholeOne_data()
{
    QTest::addColumn<QByteArray>("factor");
    QTest::addColumn<QByteArray>("whole");
    QTest::newRow("150%") << QByteArray("1.5") << QByteArray("2");
    QTest::newRow("125%") << QByteArray("1.25") << QByteArray("1");
    QTest::newRow("175%") << QByteArray("1.75") << QByteArray("2");
    QTest::newRow("250%") << QByteArray("2.5") << QByteArray("3");
    QTest::newRow("whole already") << QByteArray("2") << QByteArray("2");
    QTest::newRow("whole, written as a decimal") << QByteArray("3.0") << QByteArray("3.0");
    QTest::newRow("below one") << QByteArray("0.4") << QByteArray("1");
    QTest::newRow("negative, for Qt to refuse") << QByteArray("-1.5") << QByteArray("-1.5");
    QTest::newRow("no number") << QByteArray("big") << QByteArray("big");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
}

void ScaleFactorsTest::aFactorBecomesTheNearestWholeOne()
{
    QFETCH(QByteArray, factor);
    QFETCH(QByteArray, whole);
    QCOMPARE(wholeScaleFactor(factor), whole);
}

void ScaleFactorsTest::everyFactorOfAScreenListBecomesWhole_data()
{
    QTest::addColumn<QByteArray>("factors");
    QTest::addColumn<QByteArray>("whole");
    QTest::newRow("one factor") << QByteArray("1.5") << QByteArray("2");
    QTest::newRow("one screen by name, as Plasma writes it") << QByteArray("screen=1.5;") << QByteArray("screen=2;");
    QTest::newRow("factors by position") << QByteArray("1.5;1.25;2") << QByteArray("2;1;2");
    QTest::newRow("screens by name")
        << QByteArray("DP-1=1.5;HDMI-A-1=1;eDP-1=2.25") << QByteArray("DP-1=2;HDMI-A-1=1;eDP-1=2");
    QTest::newRow("a name holding '='") << QByteArray("odd=name=1.5") << QByteArray("odd=name=2");
    QTest::newRow("a screen with no number") << QByteArray("screen=big;DP-1=1.5") << QByteArray("screen=big;DP-1=2");
}

void ScaleFactorsTest::everyFactorOfAScreenListBecomesWhole()
{
    QFETCH(QByteArray, factors);
    QFETCH(QByteArray, whole);
    QCOMPARE(wholeScreenScaleFactors(factors), whole);
}

void ScaleFactorsTest::bothVariablesAreMadeWholeAndNoneIsSetThatWasNot()
{
    const QByteArray names[] = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"};
    for (const QByteArray& name : names)
        qunsetenv(name);
    makeScaleFactorsWhole();
    for (const QByteArray& name : names)
        QVERIFY2(!qEnvironmentVariableIsSet(name), name);

    qputenv("QT_SCALE_FACTOR", "1.5");
    qputenv("QT_SCREEN_SCALE_FACTORS", "screen=1.5;");
    makeScaleFactorsWhole();
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
    QCOMPARE(qgetenv("QT_SCREEN_SCALE_FACTORS"), QByteArray("screen=2;"));
    for (const QByteArray& name : names)
        qunsetenv(name);
}

void ScaleFactorsTest::aCompositorsFractionalScaleMakesEachPixelWholeScreenPixels_data()
{
    QTest::addColumn<double>("qtFactor");
    QTest::addColumn<double>("compositorScale");
    QTest::addColumn<bool>("unscaledAtAnyScale");
    QTest::addColumn<QSize>("screen");
    // 0 for none: the factors are left as they are.
    QTest::addColumn<double>("factor");
    QTest::addColumn<QSize>("window");
    const QSize roomy(1280, 720), small(1024, 540), field(344, 278);
    QTest::newRow("100%") << 1.0 << 1.0 << true << roomy << 0.0 << QSize();
    QTest::newRow("150%: 3 x 3 screen pixels") << 1.0 << 1.5 << true << roomy << 2.0 << field;
    QTest::newRow("150%, Qt drawing at 2 for the compositor to shrink") << 1.0 << 1.5 << false << roomy << 2.0 << field;
    QTest::newRow("150%, doubled too large for the screen") << 1.0 << 1.5 << true << small << 0.0 << QSize();
    QTest::newRow("150%, the field doubled just fits") << 1.0 << 1.5 << true << QSize(688, 556) << 2.0 << field;
    QTest::newRow("150% with Qt's factor 2 already") << 2.0 << 1.5 << true << roomy << 0.0 << QSize();
    QTest::newRow("125%: 2 x 2, in whole units of 1.6") << 1.0 << 1.25 << true << roomy << 1.6 << QSize(345, 280);
    QTest::newRow("125%, not to be shown unscaled") << 1.0 << 1.25 << false << roomy << 0.0 << QSize();
    QTest::newRow("175%: 2 x 2, in whole units of 8/7") << 1.0 << 1.75 << true << roomy << 8.0 / 7 << QSize(350, 280);
    QTest::newRow("175%, too large for the screen") << 1.0 << 1.75 << true << QSize(399, 400) << 0.0 << QSize();
    QTest::newRow("200%, whole already") << 1.0 << 2.0 << true << roomy << 0.0 << QSize();
    QTest::newRow("225%: 3 x 3") << 1.0 << 2.25 << true << roomy << 4.0 / 3 << QSize(345, 279);
    QTest::newRow("250%: 5 x 5") << 1.0 << 2.5 << false << roomy << 2.0 << field;
}

void ScaleFactorsTest::aCompositorsFractionalScaleMakesEachPixelWholeScreenPixels()
{
    QFETCH(double, qtFactor);
    QFETCH(double, compositorScale);
    QFETCH(bool, unscaledAtAnyScale);
    QFETCH(QSize, screen);
    QFETCH(double, factor);
    QFETCH(QSize, window);
    const std::optional<CrispScale> crisp =
        crispScale(qtFactor, compositorScale, unscaledAtAnyScale, QSize(344, 278), screen);
    QCOMPARE(crisp.has_value(), factor != 0);
    if (!crisp)
        return;
    QCOMPARE(crisp->factor, factor);
    QCOMPARE(crisp->window, window);
    // Whole units of the desktop's, each pixel of the pictures whole screen pixels.
    const double units = qtFactor * crisp->factor;
    QCOMPARE(window.width() * units, std::round(window.width() * units));
    QCOMPARE(window.height() * units, std::round(window.height() * units));
}

void ScaleFactorsTest::theEnvironmentsFactorIsReadAsQtReadsIt()
{
    const std::pair<const char*, double> cases[] = {{"2", 2}, {"1.5", 1.5}, {"big", 1}, {"-2", 1}, {"0", 1}, {"", 1}};
    for (const auto& [text, factor] : cases) {
        qputenv("QT_SCALE_FACTOR", text);
        QCOMPARE(environmentScaleFactor(), factor);
    }
    qunsetenv("QT_SCALE_FACTOR");
    QCOMPARE(environmentScaleFactor(), 1.0);
}
