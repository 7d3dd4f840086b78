// picture.h: what the probe tells of a picture of the game: its cards, faces
// and colours, where the field and the title panel show, each answer from the
// pixels alone.
#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>

#include <optional>
#include <vector>

// A card-sized shape of whatever is not the field's cyan: its middle and bounds.
struct CardPlace {
    QPoint middle;
    QRect bounds;
};

// Every shape of at least 300 pixels that is not cyan. Heads alone in view,
// exactly 30 x 30, come first, the farthest from any other first: the least
// likely to have another drift over them before a press lands.
std::vector<CardPlace> cardPlaces(const QImage& field);

// How many heads alone in view show, pixel for pixel, one of the faces.
int facesUp(const QImage& field, const std::vector<QImage>& faces);

// The share of the picture's pixels that are exactly this colour.
double colourShare(const QImage& picture, QRgb colour);

// How many pixels outside the rectangle are not this colour.
long long pixelsOtherThan(const QImage& picture, QRgb colour, const QRect& inside);

// The bounds of the largest region of this colour, its pixels joined side by
// side; none if the colour is not there.
std::optional<QRect> largestRegion(const QImage& picture, QRgb colour);

// How many pixels differ between two pictures of one size.
long long pixelsDiffering(const QImage& a, const QImage& b);

// The top-left pixel of each factor x factor block: a picture enlarged by
// whole pixels brought back to its own size, to be read quickly.
QImage shrunk(const QImage& picture, int factor);

// Whether a picture is another enlarged by a whole factor, each pixel
// repeated as a square and nothing smoothed, transparency too.
bool enlargedFrom(const QImage& large, const QImage& small);

// What of the title panel a picture of the client area lacks: its green
// title with the shadow, its white how-to text, START's face. Empty when it
// all shows.
QString titlePanelLacks(const QImage& client);

// Where the field or the title panel shows in a larger picture, each of the
// game's pixels pixel x pixel of the picture's: its top-left corner; or none,
// and why not. Where a compositor's filter draws the game larger, its edge
// may fall between two screen pixels, blended with what lies beside it: its
// corner is then the first whole screen pixel in it, and it shows one screen
// pixel short.
struct GamePlace {
    std::optional<QPoint> corner;
    QString whyNot;
};

// The title panel, whole, in a window of its own size: the first row of
// black exactly its width, between others. A black top bar whose texts leave
// such a run between them, as a clock's may, is no title panel. Why not is
// told of the first such row.
GamePlace titlePanelIn(const QImage& picture, int pixel);

// The field in play: the box round its cyan, which no card can hide the
// whole of an edge of, when that box is the field's size.
GamePlace fieldIn(const QImage& picture, int pixel);

// The least rectangle holding every wholly opaque pixel: a window without
// the clear margin a toolkit keeps round it for its shadow. None when no
// pixel is opaque.
std::optional<QRect> opaqueBounds(const QImage& picture);

// What a picture of a message box lacks to be a painted one: a light face
// with dark text on it. Empty when it is painted.
QString messageLacks(const QImage& box);

// Where the caption ink of one title bar appears, pixel for pixel, in
// another's: the ink is the run of columns about the bar's middle that differ
// from their row's commonest colour. None when it appears nowhere.
std::optional<int> captionFoundIn(const QImage& bar, const QImage& reference);
