// picture_test.cpp: the probe's answers on tiny pictures drawn to show each fault.
#include "picture.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr QRgb cyan = qRgb(0, 255, 255);

QImage filled(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

void fill(QImage& picture, const QRect& area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            picture.setPixel(x, y, colour);
}

// A made-up face: a 32 x 32 card with a one-pixel cyan margin, as the game's are.
QImage face(QRgb colour, QRgb eye)
{
    QImage card = filled(32, 32, cyan);
    fill(card, QRect(1, 1, 30, 30), colour);
    card.setPixel(10, 10, eye);
    return card;
}

void put(QImage& field, const QImage& card, QPoint at)
{
    QPainter(&field).drawImage(at, card);
}

TEST(CardPlaces, LoneHeadsFirstTheFarthestFromOthersFirst)
{
    QImage field = filled(300, 200, cyan);
    put(field, face(qRgb(0, 128, 0), qRgb(0, 0, 0)), QPoint(10, 10));   // near the pair
    put(field, face(qRgb(0, 128, 0), qRgb(0, 0, 0)), QPoint(250, 150)); // far from all
    // Heads overlapping make one shape, larger than a head.
    fill(field, QRect(61, 11, 45, 40), qRgb(0, 200, 0));
    // Specks smaller than a card are no card.
    fill(field, QRect(150, 100, 5, 5), qRgb(255, 0, 0));

    const std::vector<CardPlace> places = cardPlaces(field);
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].bounds, QRect(251, 151, 30, 30));
    EXPECT_EQ(places[0].middle, QPoint(265, 165));
    EXPECT_EQ(places[1].bounds, QRect(11, 11, 30, 30));
    EXPECT_EQ(places[2].bounds, QRect(61, 11, 45, 40));
}

TEST(CardPlaces, CornerToCornerIsOneShape)
{
    QImage field = filled(100, 100, cyan);
    fill(field, QRect(10, 10, 20, 20), qRgb(0, 0, 0));
    fill(field, QRect(30, 30, 20, 20), qRgb(0, 0, 0));
    const std::vector<CardPlace> places = cardPlaces(field);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].bounds, QRect(10, 10, 40, 40));
}

TEST(FacesUp, OnlyLoneHeadsExactlyLikeAFace)
{
    const std::vector<QImage> faces = {face(qRgb(255, 0, 0), qRgb(0, 0, 0)), face(qRgb(0, 0, 255), qRgb(0, 0, 0))};
    const QImage back = face(qRgb(0, 128, 0), qRgb(0, 0, 0));
    QImage field = filled(300, 200, cyan);
    put(field, faces[0], QPoint(10, 10));
    put(field, faces[1], QPoint(100, 10));
    put(field, back, QPoint(200, 10));
    // One pixel off a face is no face.
    put(field, face(qRgb(255, 0, 0), qRgb(1, 0, 0)), QPoint(10, 100));
    // A face under another card is not counted alone.
    put(field, faces[0], QPoint(100, 100));
    put(field, back, QPoint(110, 110));
    EXPECT_EQ(facesUp(field, faces), 2);
    EXPECT_EQ(facesUp(filled(50, 50, cyan), faces), 0);
}

TEST(Colours, ShareOthersOutsideAndLargestRegion)
{
    QImage picture = filled(10, 10, qRgb(0, 0, 0));
    fill(picture, QRect(2, 2, 4, 5), cyan);
    EXPECT_DOUBLE_EQ(colourShare(picture, cyan), 0.2);
    EXPECT_DOUBLE_EQ(colourShare(picture, qRgb(0, 254, 255)), 0.0);
    EXPECT_EQ(pixelsOtherThan(picture, qRgb(0, 0, 0), QRect(2, 2, 4, 5)), 0);
    EXPECT_EQ(pixelsOtherThan(picture, qRgb(0, 0, 0), QRect(2, 2, 4, 4)), 4);

    QImage screen = filled(40, 30, qRgb(50, 60, 70));
    fill(screen, QRect(1, 1, 3, 3), qRgb(0, 0, 0));
    fill(screen, QRect(10, 5, 20, 15), qRgb(0, 0, 0));
    fill(screen, QRect(15, 8, 4, 4), qRgb(0, 255, 0)); // text inside the black
    EXPECT_EQ(largestRegion(screen, qRgb(0, 0, 0)), QRect(10, 5, 20, 15));
    EXPECT_FALSE(largestRegion(screen, cyan).has_value());
}

TEST(Colours, DifferingPixelsAndSizes)
{
    QImage a = filled(5, 5, cyan);
    QImage b = a;
    EXPECT_EQ(pixelsDiffering(a, b), 0);
    b.setPixel(4, 4, qRgb(0, 0, 0));
    EXPECT_EQ(pixelsDiffering(a, b), 1);
    EXPECT_LT(pixelsDiffering(a, filled(5, 6, cyan)), 0);
}

TEST(Enlarged, WholePixelsRepeatedAndNothingElseAndShrunkBack)
{
    QImage small = filled(2, 2, cyan);
    small.setPixel(1, 0, qRgb(0, 0, 0));
    const QImage large = small.scaled(6, 6, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_TRUE(enlargedFrom(large, small));
    EXPECT_TRUE(enlargedFrom(small, small));
    QImage smoothed = large;
    smoothed.setPixel(3, 2, qRgb(0, 128, 128));
    EXPECT_FALSE(enlargedFrom(smoothed, small));
    EXPECT_FALSE(enlargedFrom(large.copy(0, 0, 6, 5), small));
    EXPECT_FALSE(enlargedFrom(filled(5, 5, cyan), small));
    EXPECT_EQ(pixelsDiffering(shrunk(large, 3), small), 0);
    EXPECT_EQ(shrunk(large.copy(0, 0, 5, 5), 3).size(), QSize(1, 1));
}

// A stand-in for the title panel as the client area shows it.
QImage titlePanel()
{
    QImage client = filled(344, 278, qRgb(0, 0, 0));
    fill(client, QRect(12, 32, 300, 40), qRgb(0, 128, 0));
    fill(client, QRect(9, 29, 300, 40), qRgb(0, 255, 0));
    fill(client, QRect(12, 140, 300, 10), qRgb(255, 255, 255));
    fill(client, QRect(144, 200, 71, 31), qRgb(238, 238, 238));
    fill(client, QRect(160, 210, 40, 10), qRgb(20, 20, 20));
    return client;
}

TEST(TitlePanel, ShownOnlyWithTitleShadowTextAndStart)
{
    EXPECT_EQ(titlePanelLacks(titlePanel()).toStdString(), "");

    struct Case {
        const char* what;
        QRect area;
        QRgb colour;
    };
    const Case faults[] = {
        {"no green title", QRect(0, 0, 344, 110), qRgb(0, 0, 0)},
        {"no dark green shadow under the title", QRect(9, 29, 303, 43), qRgb(0, 255, 0)},
        {"no white how-to text", QRect(0, 120, 344, 60), qRgb(0, 0, 0)},
        {"no START button face at (143, 199)", QRect(143, 199, 73, 33), qRgb(0, 0, 0)},
        {"START is not on the black panel", QRect(141, 197, 77, 1), qRgb(238, 238, 238)},
    };
    for (const Case& c : faults) {
        QImage client = titlePanel();
        fill(client, c.area, c.colour);
        EXPECT_EQ(titlePanelLacks(client).toStdString(), c.what);
    }
    EXPECT_FALSE(titlePanelLacks(filled(344, 278, qRgb(0, 0, 0))).isEmpty());
    EXPECT_FALSE(titlePanelLacks(filled(344, 278, qRgb(40, 60, 90))).isEmpty());
    EXPECT_FALSE(titlePanelLacks(filled(20, 20, qRgb(0, 255, 0))).isEmpty());
}

// A picture of a desktop's screen with one picture on it.
QImage screenWith(const QImage& picture, QSize size, QPoint at)
{
    QImage screen = filled(size.width(), size.height(), qRgb(50, 60, 70));
    put(screen, picture, at);
    return screen;
}

QImage enlarged(const QImage& picture, int factor)
{
    return picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

struct PlaceCase {
    const char* what;
    QImage picture;
    int pixel;
    std::optional<QPoint> corner;
};

// Each case found where it says, or not found and told why.
void expectPlaces(GamePlace (*find)(const QImage&, int), const std::vector<PlaceCase>& cases)
{
    for (const PlaceCase& c : cases) {
        const GamePlace place = find(c.picture, c.pixel);
        EXPECT_EQ(place.corner, c.corner) << c.what;
        EXPECT_EQ(place.whyNot.isEmpty(), c.corner.has_value()) << c.what << ": " << place.whyNot.toStdString();
    }
}

TEST(TitlePanel, FoundOnTheScreenWholeInAWindowOfItsSize)
{
    const QImage panel = titlePanel();
    const QImage screen = screenWith(panel, QSize(800, 600), QPoint(100, 50));
    const QImage larger = screenWith(enlarged(panel, 3), QSize(1200, 1000), QPoint(20, 30));
    // A compositor's filter blends the panel's left edge with the desktop.
    QImage blended = larger;
    fill(blended, QRect(20, 30, 1, 3 * panel.height()), qRgb(25, 30, 35));
    QImage short_ = screen;
    fill(short_, QRect(100, 50, 1, panel.height()), qRgb(25, 30, 35));
    QImage maximized = filled(800, 600, qRgb(0, 0, 0));
    put(maximized, panel, QPoint(228, 161));
    QImage bar = filled(800, 600, qRgb(50, 60, 70));
    fill(bar, QRect(0, 0, 800, 24), qRgb(0, 0, 0));
    fill(bar, QRect(300, 5, 20, 10), qRgb(255, 255, 255));
    fill(bar, QRect(664, 5, 20, 10), qRgb(255, 255, 255));
    expectPlaces(titlePanelIn, {
        {"at its own size", screen, 1, QPoint(100, 50)},
        {"drawn larger, each of its pixels 3 x 3", larger, 3, QPoint(20, 30)},
        {"drawn larger, its edge blended", blended, 3, QPoint(21, 30)},
        {"a pixel short at its own size", short_, 1, std::nullopt},
        {"in the middle of black", maximized, 1, std::nullopt},
        {"a black top bar with a run of its width", bar, 1, std::nullopt},
        {"too small a picture", panel.copy(0, 0, 300, 278), 1, std::nullopt},
    });
    EXPECT_EQ(titlePanelIn(bar, 1).whyNot.toStdString(), "at (320, 5) a row of black the panel's width, but no green title");
}

TEST(Field, FoundInPlayByTheBoxRoundItsCyan)
{
    QImage field = filled(344, 278, cyan);
    put(field, face(qRgb(0, 128, 0), qRgb(0, 0, 0)), QPoint(-1, -1)); // over the corner
    put(field, face(qRgb(0, 128, 0), qRgb(0, 0, 0)), QPoint(150, 100));
    const QImage screen = screenWith(field, QSize(800, 600), QPoint(100, 50));
    const QImage larger = screenWith(enlarged(field, 3), QSize(1200, 1000), QPoint(20, 30));
    QImage blended = larger;
    fill(blended, QRect(20, 30, 3 * field.width(), 1), qRgb(25, 128, 128));
    QImage twoShort = blended;
    fill(twoShort, QRect(20, 31, 3 * field.width(), 1), qRgb(25, 128, 128));
    QImage cut = screen;
    fill(cut, QRect(100, 50, 1, 278), qRgb(50, 60, 70));
    expectPlaces(fieldIn, {
        {"at its own size", screen, 1, QPoint(100, 50)},
        {"drawn larger", larger, 3, QPoint(20, 30)},
        {"drawn larger, its top edge blended", blended, 3, QPoint(20, 31)},
        {"drawn larger, two rows short", twoShort, 3, std::nullopt},
        {"a pixel short at its own size", cut, 1, std::nullopt},
        {"no cyan", filled(800, 600, qRgb(50, 60, 70)), 1, std::nullopt},
    });
    EXPECT_EQ(fieldIn(cut, 1).whyNot.toStdString(), "the cyan spans 343 x 278 at (101, 50), not the field's 344 x 278");
}

TEST(Opaque, BoundsOfTheWhollyOpaquePixels)
{
    QImage window(20, 10, QImage::Format_ARGB32);
    window.fill(qRgba(0, 0, 0, 0));
    fill(window, QRect(3, 2, 5, 4), qRgba(10, 20, 30, 255));
    window.setPixel(15, 8, qRgba(10, 20, 30, 128)); // its shadow
    EXPECT_EQ(opaqueBounds(window), QRect(3, 2, 5, 4));
    window.setPixel(19, 0, qRgba(0, 0, 0, 255));
    EXPECT_EQ(opaqueBounds(window), QRect(3, 0, 17, 6));
    window.fill(qRgba(255, 255, 255, 254));
    EXPECT_FALSE(opaqueBounds(window).has_value());
}

TEST(MessageBox, PaintedIsALightFaceWithText)
{
    QImage box = filled(249, 72, qRgb(239, 239, 239));
    fill(box, QRect(20, 20, 50, 10), qRgb(0, 0, 0));
    EXPECT_EQ(messageLacks(box).toStdString(), "");
    EXPECT_FALSE(messageLacks(filled(249, 72, qRgb(0, 0, 0))).isEmpty());
    EXPECT_FALSE(messageLacks(filled(249, 72, qRgb(239, 239, 239))).isEmpty());
}

// A title bar: a gradient down, an icon at the left, buttons at the right and
// a caption of "letters" in the label.
QImage titleBar(int width, int letters, bool ellipsis)
{
    QImage bar(width, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        fill(bar, QRect(0, y, width, 1), qRgb(100 + y, 120 + y, 200));
    fill(bar, QRect(2, 2, 16, 16), qRgb(0, 200, 0));
    for (int b = 0; b < 3; ++b)
        fill(bar, QRect(width - 20 * (b + 1), 3, 14, 14), qRgb(230, 230, 230));
    const int left = (width - (letters * 9 + (ellipsis ? 9 : 0))) / 2;
    for (int i = 0; i < letters; ++i)
        fill(bar, QRect(left + 9 * i, 5, 6, 4 + i % 5), qRgb(255, 255, 255));
    if (ellipsis)
        for (int d = 0; d < 3; ++d)
            fill(bar, QRect(left + 9 * letters + 3 * d, 14, 1, 1), qRgb(255, 255, 255));
    return bar;
}

TEST(Caption, WholeWhenItsInkShowsInAWideTitleBar)
{
    const QImage wide = titleBar(900, 9, false);
    EXPECT_TRUE(captionFoundIn(titleBar(250, 9, false), wide).has_value());
    EXPECT_FALSE(captionFoundIn(titleBar(120, 6, true), wide).has_value());
    EXPECT_FALSE(captionFoundIn(titleBar(250, 8, false), titleBar(900, 9, true)).has_value());
    EXPECT_FALSE(captionFoundIn(titleBar(250, 0, false), wide).has_value());
}

} // namespace
