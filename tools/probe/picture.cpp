// picture.cpp: the answers the end-to-end tests read from a picture's pixels.
#include "picture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// The field's background colour: cardPlaces takes whatever differs from it as a shape, and fieldIn
// measures the largest region that has it.
constexpr QRgb cyan = qRgb(0, 255, 255);

// Colours compared whole, whatever a picture keeps in its alpha byte.
QRgb opaque(QRgb colour)
{
    // at() sets the alpha byte of what it reads, so a colour handed in by a caller must pass
    // through here too before the two are compared, or one with another alpha would match no
    // pixel.
    return colour | 0xff000000u;
}

QRgb at(const QImage& picture, int x, int y)
{
    return opaque(picture.pixel(x, y));
}

// Calls back with each region of pixels that `member` takes, joined side by
// side (and corner to corner when `diagonal`): its bounds and its size.
void forEachRegion(const QImage& picture, bool diagonal, const std::function<bool(QRgb)>& member,
                   const std::function<void(const QRect&, long long)>& region)
{
    const int width = picture.width();
    const int height = picture.height();
    // One flag for each pixel already put in a region, row after row. The product is reckoned in
    // size_t, so a large picture does not overflow int.
    std::vector<char> seen(static_cast<size_t>(width) * height, 0);
    std::vector<QPoint> pending;
    // Regions are told of in the order the scan meets their first pixel, from the top row down and
    // left to right.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (seen[static_cast<size_t>(y) * width + x] || !member(at(picture, x, y)))
                continue;
            QRect bounds(x, y, 1, 1);
            long long size = 0;
            // The region grows from a stack kept here rather than by recursion, so its size is not
            // bound by the call stack.
            pending.assign(1, QPoint(x, y));
            seen[static_cast<size_t>(y) * width + x] = 1;
            while (!pending.empty()) {
                const QPoint p = pending.back();
                pending.pop_back();
                ++size;
                bounds |= QRect(p, QSize(1, 1));
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        // Skips the pixel itself and, unless corners join, its four diagonal
                        // neighbours: that leaves eight neighbours or four.
                        if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0))
                            continue;
                        const int nx = p.x() + dx;
                        const int ny = p.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                            continue;
                        char& s = seen[static_cast<size_t>(ny) * width + nx];
                        // A pixel is marked when it is pushed, not when it is popped. Several
                        // neighbours can reach the same one, and it would otherwise be stacked and
                        // counted more than once.
                        if (!s && member(at(picture, nx, ny))) {
                            s = 1;
                            pending.emplace_back(nx, ny);
                        }
                    }
            }
            region(bounds, size);
        }
}

// The area may reach past the picture: it is clipped first, so no pixel is read outside. An area
// wholly outside clips to an empty rectangle, whose bottom lies above its top, and the count is 0.
long long countIn(const QImage& picture, const QRect& area, const std::function<bool(QRgb)>& counted)
{
    long long n = 0;
    const QRect clipped = area & picture.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            n += counted(at(picture, x, y));
    return n;
}

// The weakest channel decides, so a strong colour is not light: yellow, (255, 255, 0), has a least
// channel of 0.
bool light(QRgb c)
{
    return std::min({qRed(c), qGreen(c), qBlue(c)}) >= 200;
}

// The strongest channel decides. What lies between the two limits, such as (150, 150, 150), is
// neither light nor dark, so the blended edges of letters may count as neither.
bool dark(QRgb c)
{
    return std::max({qRed(c), qGreen(c), qBlue(c)}) <= 100;
}

} // namespace

std::vector<CardPlace> cardPlaces(const QImage& field)
{
    std::vector<CardPlace> places;
    // Cards that touch or overlap, even at a corner, fill as one region and give one place, with
    // bounds larger than a single card's.
    forEachRegion(field, true, [](QRgb c) { return c != cyan; }, [&](const QRect& bounds, long long size) {
        // The size counts the shape's own pixels, not the area of its bounds: a 30 x 30 head has
        // at most 900 of them.
        if (size >= 300)
            places.push_back({bounds.center(), bounds});
    });
    const auto alone = [](const CardPlace& p) { return p.bounds.size() == QSize(30, 30); };
    std::vector<double> clearance;
    for (const CardPlace& p : places) {
        // Stays infinite when there is no other shape, which puts a single shape ahead of all
        // finite distances.
        double nearest = std::numeric_limits<double>::infinity();
        for (const CardPlace& q : places)
            if (&q != &p)
                nearest = std::min(nearest, std::hypot(p.middle.x() - q.middle.x(), p.middle.y() - q.middle.y()));
        clearance.push_back(nearest);
    }
    // Places and clearances are matched by index, so the indices are sorted and the places copied
    // out afterwards. Sorting the places themselves would part them from their clearances.
    std::vector<size_t> order(places.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Shapes equal in both respects keep the order in which the scan found them, so the same
    // picture gives the same list.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (alone(places[a]) != alone(places[b]))
            return alone(places[a]);
        return clearance[a] > clearance[b];
    });
    std::vector<CardPlace> sorted;
    for (size_t i : order)
        sorted.push_back(places[i]);
    return sorted;
}

int facesUp(const QImage& field, const std::vector<QImage>& faces)
{
    int count = 0;
    for (const CardPlace& p : cardPlaces(field)) {
        if (p.bounds.size() != QSize(30, 30))
            continue;
        // Takes in one pixel of surroundings on each side, 32 x 32 in all, so a face matches only
        // if it is of that size with the same margin round it.
        const QImage card = field.copy(p.bounds.adjusted(-1, -1, 1, 1));
        count += std::any_of(faces.begin(), faces.end(), [&](const QImage& face) {
            return face.size() == card.size() && pixelsDiffering(card, face) == 0;
        });
    }
    return count;
}

double colourShare(const QImage& picture, QRgb colour)
{
    const long long all = static_cast<long long>(picture.width()) * picture.height();
    // A picture without pixels has a share of 0, rather than the result of 0 / 0.
    if (all == 0)
        return 0;
    return static_cast<double>(countIn(picture, picture.rect(), [&](QRgb c) { return c == opaque(colour); })) /
           static_cast<double>(all);
}

long long pixelsOtherThan(const QImage& picture, QRgb colour, const QRect& inside)
{
    long long n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += !inside.contains(x, y) && at(picture, x, y) != opaque(colour);
    return n;
}

std::optional<QRect> largestRegion(const QImage& picture, QRgb colour)
{
    std::optional<QRect> largest;
    long long largestSize = 0;
    forEachRegion(picture, false, [&](QRgb c) { return c == opaque(colour); },
                  [&](const QRect& bounds, long long size) {
                      // Only a strictly larger region replaces the one held, so of two equal ones
                      // the first that the scan met stays.
                      if (size > largestSize) {
                          largestSize = size;
                          largest = bounds;
                      }
                  });
    return largest;
}

long long pixelsDiffering(const QImage& a, const QImage& b)
{
    // Sizes that differ give -1, not 0: callers that test for 0 then take such pictures as
    // different. Alpha does not count, as both sides are read through at().
    if (a.size() != b.size())
        return -1;
    long long n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += at(a, x, y) != at(b, x, y);
    return n;
}

QImage shrunk(const QImage& picture, int factor)
{
    // Whole division drops an incomplete block at the right or bottom: 7 pixels shrunk by 2 give
    // 3, read from columns 0, 2 and 4.
    QImage small(picture.width() / factor, picture.height() / factor, picture.format());
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            small.setPixel(x, y, picture.pixel(x * factor, y * factor));
    return small;
}

bool enlargedFrom(const QImage& large, const QImage& small)
{
    // The null test comes first because the small width is a divisor. The width sets the factor
    // and the height must agree: 6 x 4 fits 3 x 2 with a factor of 2, but 6 x 5 does not.
    if (small.isNull() || large.width() % small.width() != 0 ||
        large.width() / small.width() * small.height() != large.height())
        return false;
    const int factor = large.width() / small.width();
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x)
            if (large.pixel(x, y) != small.pixel(x / factor, y / factor))
                return false;
    return true;
}

QString titlePanelLacks(const QImage& client)
{
    // The panel lies at (-1, -1) of the client area: the title's pen at (10,
    // 30) draws from (9, 29), START's face at (144, 200) is at (143, 199).
    const QRect titleBand(0, 0, client.width(), 110);
    const QRect howToBand(0, 120, client.width(), 60);
    const QRect start(143, 199, 73, 33);
    const auto exactly = [](QRgb colour) { return [colour](QRgb c) { return c == opaque(colour); }; };
    // START's right is 215 and its bottom 231, so at least 218 x 234 is asked for. The ring
    // measured below reaches column 217 and row 233 and thus lies wholly inside.
    if (client.width() < start.right() + 3 || client.height() < start.bottom() + 3)
        return QStringLiteral("a picture of %1 x %2 is too small for the title panel").arg(client.width()).arg(client.height());
    if (countIn(client, titleBand, exactly(qRgb(0, 255, 0))) < 1000)
        return QStringLiteral("no green title");
    if (countIn(client, titleBand, exactly(qRgb(0, 128, 0))) < 300)
        return QStringLiteral("no dark green shadow under the title");
    // Small type: few of its pixels are wholly white, many nearly.
    if (countIn(client, howToBand, exactly(qRgb(255, 255, 255))) < 20 || countIn(client, howToBand, light) < 150)
        return QStringLiteral("no white how-to text");
    // Three pixels in from each side keeps the button's border out of the count, leaving 67 x 27 =
    // 1809 pixels, of which 1085 must be light.
    const QRect face = start.adjusted(3, 3, -3, -3);
    const long long faceSize = static_cast<long long>(face.width()) * face.height();
    if (countIn(client, face, light) < faceSize * 6 / 10 || countIn(client, face, dark) < 20)
        return QStringLiteral("no START button face at (%1, %2)").arg(start.x()).arg(start.y());
    // The black pixels in START grown by 2, less those in START grown by 1, are those of an
    // outline one pixel wide. It is 77 x 37 and has 2 * (77 + 37 - 2) = 224 pixels, so the test
    // asks for all of them to be black.
    const QRect ring = start.adjusted(-2, -2, 2, 2);
    const long long around = countIn(client, ring, exactly(qRgb(0, 0, 0))) - countIn(client, start.adjusted(-1, -1, 1, 1), exactly(qRgb(0, 0, 0)));
    if (around < 2L * (ring.width() + ring.height() - 2))
        return QStringLiteral("START is not on the black panel");
    if (colourShare(client, qRgb(0, 0, 0)) < 0.5)
        return QStringLiteral("the panel is not black");
    return {};
}

namespace {

constexpr QSize fieldSize(344, 278);

// Whether a length shows one of the field's on a screen where each of the
// game's pixels is pixel x pixel, its edge perhaps blended.
bool showsAs(int shown, int length, int pixel)
{
    // At 2 screen pixels to one of the game's, a length of 344 may show as 687 or 688. At 1 there
    // is nothing to blend, and only 344 will do.
    const int blendedEdge = pixel > 1 ? 1 : 0;
    return length * pixel - blendedEdge <= shown && shown <= length * pixel;
}

} // namespace

GamePlace titlePanelIn(const QImage& picture, int pixel)
{
    constexpr QRgb black = qRgb(0, 0, 0);
    const QSize size = fieldSize * pixel;
    QString whyNot;
    // Each row is walked run by run. Every run is followed to its end, even past the last possible
    // corner, so a longer stretch of black is not taken for one of the panel's width.
    for (int y = 0; y + size.height() <= picture.height(); ++y)
        for (int x = 0; x + size.width() <= picture.width();) {
            int end = x;
            while (end < picture.width() && at(picture, end, y) == black)
                ++end;
            if (end == x) {
                ++x;
                continue;
            }
            if (showsAs(end - x, fieldSize.width(), pixel)) {
                // The width of one row is weak evidence, so the panel's whole size is cut out,
                // brought back to the game's own pixels and checked for its contents. Failing
                // that, the search goes on.
                const QString lacks = titlePanelLacks(shrunk(picture.copy(QRect(QPoint(x, y), size)), pixel));
                if (lacks.isEmpty())
                    return {QPoint(x, y), {}};
                if (whyNot.isEmpty())
                    whyNot = QStringLiteral("at (%1, %2) a row of black the panel's width, but %3").arg(x).arg(y).arg(lacks);
            }
            // Goes on after the run. Starting again inside it would find the tail of a wide black
            // area, which could have just the right width.
            x = end;
        }
    if (whyNot.isEmpty())
        whyNot = QStringLiteral("no row of black %1 px wide between others").arg(size.width());
    return {std::nullopt, whyNot};
}

GamePlace fieldIn(const QImage& picture, int pixel)
{
    const std::optional<QRect> box = largestRegion(picture, cyan);
    if (!box)
        return {std::nullopt, QStringLiteral("no cyan")};
    // Both sides must fit. Cyan of another size, or a field cut off by something over its edge, is
    // refused with its measures in the message.
    if (!showsAs(box->width(), fieldSize.width(), pixel) || !showsAs(box->height(), fieldSize.height(), pixel))
        return {std::nullopt, QStringLiteral("the cyan spans %1 x %2 at (%3, %4), not the field's %5 x %6")
                                  .arg(box->width()).arg(box->height()).arg(box->x()).arg(box->y())
                                  .arg(fieldSize.width() * pixel).arg(fieldSize.height() * pixel)};
    return {box->topLeft(), {}};
}

std::optional<QRect> opaqueBounds(const QImage& picture)
{
    std::optional<QRect> bounds;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) == 255)
                bounds = bounds ? *bounds | QRect(x, y, 1, 1) : QRect(x, y, 1, 1);
    return bounds;
}

QString messageLacks(const QImage& box)
{
    const long long all = static_cast<long long>(box.width()) * box.height();
    if (all == 0)
        return QStringLiteral("an empty picture");
    if (countIn(box, box.rect(), light) < all / 2)
        return QStringLiteral("no light face");
    if (countIn(box, box.rect(), dark) < 30)
        return QStringLiteral("no text on it");
    return {};
}

namespace {

// The commonest colour of each row.
std::vector<QRgb> rowBackgrounds(const QImage& bar)
{
    std::vector<QRgb> backgrounds;
    for (int y = 0; y < bar.height(); ++y) {
        std::vector<QRgb> row;
        for (int x = 0; x < bar.width(); ++x)
            row.push_back(at(bar, x, y));
        // Sorting brings equal colours together, so the commonest is the longest run. On a tie the
        // lower colour value wins, being met first.
        std::sort(row.begin(), row.end());
        QRgb best = 0;
        size_t bestRun = 0;
        for (size_t i = 0; i < row.size();) {
            size_t j = i;
            while (j < row.size() && row[j] == row[i])
                ++j;
            if (j - i > bestRun) {
                bestRun = j - i;
                best = row[i];
            }
            i = j;
        }
        backgrounds.push_back(best);
    }
    return backgrounds;
}

// Which columns hold ink: a pixel other than its row's commonest colour.
std::vector<bool> inkedColumns(const QImage& bar)
{
    // Each row has its own background, so a bar shaded from top to bottom does not count as ink.
    const std::vector<QRgb> background = rowBackgrounds(bar);
    std::vector<bool> inked(bar.width(), false);
    for (int x = 0; x < bar.width(); ++x)
        for (int y = 0; y < bar.height(); ++y)
            inked[x] = inked[x] || at(bar, x, y) != background[y];
    return inked;
}

// Letters lie a few columns apart: a run of inked columns with no gap wider
// than this is one caption, or one icon or button.
constexpr int letterGap = 8;

struct Run {
    int left, right;
};

std::vector<Run> inkRuns(const std::vector<bool>& inked)
{
    std::vector<Run> runs;
    const int width = static_cast<int>(inked.size());
    for (int x = 0; x < width; ++x) {
        if (!inked[x])
            continue;
        // With a gap of 8, ink at columns 10 and 19 has 8 blank columns between and is one run;
        // ink at 10 and 20 makes two.
        if (!runs.empty() && x - runs.back().right <= letterGap + 1)
            runs.back().right = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

} // namespace

std::optional<int> captionFoundIn(const QImage& bar, const QImage& reference)
{
    if (bar.isNull() || reference.height() != bar.height())
        return std::nullopt;
    // The caption is the run nearest the bar's middle, and lies about it: the
    // icon and the buttons keep to the ends.
    const int middle = bar.width() / 2;
    // 0 for a run that spans the middle, otherwise the columns from the middle to its nearer end.
    const auto distance = [&](const Run& r) { return std::max({0, r.left - middle, middle - r.right}); };
    const std::vector<Run> runs = inkRuns(inkedColumns(bar));
    const auto caption = std::min_element(runs.begin(), runs.end(),
                                          [&](const Run& a, const Run& b) { return distance(a) < distance(b); });
    // Without ink there is no run at all. A run whose own middle is more than a quarter of the
    // width off is refused: in a bar 400 wide it must lie from 100 to 300.
    if (caption == runs.end() || std::abs((caption->left + caption->right) / 2 - middle) > bar.width() / 4)
        return std::nullopt;
    // The same ink as a whole run of the wide bar's: not a prefix of a longer caption.
    const QImage ink = bar.copy(caption->left, 0, caption->right - caption->left + 1, bar.height());
    for (const Run& r : inkRuns(inkedColumns(reference)))
        if (r.right - r.left + 1 == ink.width() && pixelsDiffering(ink, reference.copy(r.left, 0, ink.width(), bar.height())) == 0)
            return r.left;
    return std::nullopt;
}
