// main.cpp: the eyes of the end-to-end tests and the benchmarks. Takes a
// picture of a window in one request, or reads one from a file, and answers
// one question about it through its exit status: 0 yes, 1 no (and why, on
// stderr), 2 no answer; what it finds, on stdout.
//
//     probe (--window ID | --file PICTURE) [--crop X Y W H] [--shrink N] [--save PICTURE] [QUESTION]
//     probe caption-whole WINDOW
//
// Questions: cards, faces, share RRGGBB [MIN MAX], only RRGGBB X Y W H,
// region RRGGBB, differ PICTURE, enlarged-from PICTURE, format, title,
// title-at PIXEL, field-at PIXEL, opaque, message.
#include "picture.h"
#include "x_display.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImageReader>
#include <QThread>

#include <cstdio>
#include <optional>

namespace {

constexpr int yes = 0, no = 1, noAnswer = 2;

int say(int status, const QString& text)
{
    std::fprintf(status == yes ? stdout : stderr, "%s\n", qPrintable(text));
    return status;
}

int usage()
{
    return say(noAnswer, "usage: probe (--window ID | --file PICTURE) [--crop X Y W H] [--shrink N] [--save PICTURE] [QUESTION]\n"
                         "       probe caption-whole WINDOW");
}

std::optional<long> number(const QString& text)
{
    bool ok = false;
    const long n = text.toLong(&ok, 0);
    return ok ? std::optional<long>(n) : std::nullopt;
}

std::optional<QRgb> colour(const QString& text)
{
    bool ok = false;
    const uint rgb = text.toUInt(&ok, 16);
    return ok && text.size() == 6 ? std::optional<QRgb>(qRgb(qRed(rgb), qGreen(rgb), qBlue(rgb))) : std::nullopt;
}

// The five faces, or none if one cannot be decoded: no face is no answer.
std::optional<std::vector<QImage>> faces()
{
    std::vector<QImage> loaded;
    for (int k = 0; k < 5; ++k) {
        loaded.push_back(QImage(QStringLiteral(":/assets/mokepi%1.gif").arg(k)).convertToFormat(QImage::Format_RGB32));
        if (loaded.back().isNull())
            return std::nullopt;
    }
    return loaded;
}

// A caption is whole when its ink, read off the window's title bar, shows
// pixel for pixel in the title bar of a window wide enough for any caption:
// one that was cut short ends in an ellipsis or a clipped letter.
int captionWhole(xcb_window_t window)
{
    XDisplay display;
    if (!display.failed().isEmpty())
        return say(noAnswer, display.failed());
    const std::optional<QImage> bar = display.titleBar(window);
    if (!bar)
        return say(noAnswer, display.failed());
    const QString caption = display.caption(window);
    const xcb_window_t wide = display.openWindow(caption, 900, 60);
    // The window manager frames the wide window and draws its caption in its
    // own time; its title bar is read until it shows the caption.
    const QDeadlineTimer deadline(5000);
    std::optional<QImage> reference;
    while (!deadline.hasExpired()) {
        reference = display.titleBar(wide);
        if (reference) {
            if (const std::optional<int> at = captionFoundIn(*bar, *reference))
                return say(yes, QStringLiteral("the caption \"%1\" shows whole, as at %2 px in a 900 px title bar")
                                    .arg(caption)
                                    .arg(*at));
        }
        QThread::msleep(20);
    }
    return say(no, QStringLiteral("the caption \"%1\" is not whole: its title bar's ink shows nowhere in a 900 px one")
                       .arg(caption));
}

// A file's picture is also kept whole, with its transparency.
struct File {
    QImage picture;
    QByteArray format;
};

int answer(const QImage& picture, const File& file, const QStringList& question)
{
    const QString what = question.value(0);
    if (what == "cards") {
        for (const CardPlace& p : cardPlaces(picture))
            std::printf("%d %d %d %d %d %d\n", p.middle.x(), p.middle.y(), p.bounds.x(), p.bounds.y(),
                        p.bounds.width(), p.bounds.height());
        return yes;
    }
    if (what == "faces") {
        const std::optional<std::vector<QImage>> known = faces();
        if (!known)
            return say(noAnswer, "cannot decode the faces: no GIF decoder?");
        std::printf("%d\n", facesUp(picture, *known));
        return yes;
    }
    const std::optional<QRgb> c = colour(question.value(1));
    if (what == "share" && c && (question.size() == 2 || question.size() == 4)) {
        const double share = colourShare(picture, *c);
        std::printf("%.6f\n", share);
        if (question.size() == 2)
            return yes;
        bool okMin = false, okMax = false;
        const double min = question[2].toDouble(&okMin), max = question[3].toDouble(&okMax);
        if (!okMin || !okMax)
            return usage();
        return min <= share && share <= max
                   ? yes
                   : say(no, QStringLiteral("the share of %1 is %2, not within [%3, %4]")
                                 .arg(question[1]).arg(share).arg(min).arg(max));
    }
    if (what == "only" && c && question.size() == 6) {
        std::optional<long> r[4];
        for (int i = 0; i < 4; ++i)
            if (!(r[i] = number(question[2 + i])))
                return usage();
        const long long others = pixelsOtherThan(picture, *c, QRect(int(*r[0]), int(*r[1]), int(*r[2]), int(*r[3])));
        return others == 0 ? yes
                           : say(no, QStringLiteral("%1 pixels outside the rectangle are not %2").arg(others).arg(question[1]));
    }
    if (what == "region" && c && question.size() == 2) {
        const std::optional<QRect> r = largestRegion(picture, *c);
        if (!r)
            return say(no, QStringLiteral("no %1 in the picture").arg(question[1]));
        std::printf("%d %d %d %d\n", r->width(), r->height(), r->x(), r->y());
        return yes;
    }
    if (what == "format") {
        std::printf("%s %d %d\n", file.format.isEmpty() ? "window" : file.format.constData(), picture.width(), picture.height());
        return yes;
    }
    if (what == "enlarged-from" && question.size() == 2) {
        const QImage small = QImage(question[1]).convertToFormat(QImage::Format_ARGB32);
        if (small.isNull() || file.picture.isNull())
            return say(noAnswer, QStringLiteral("cannot read %1, or no picture file to compare").arg(question[1]));
        return enlargedFrom(file.picture, small)
                   ? yes
                   : say(no, QStringLiteral("the picture is not %1 enlarged by whole pixels").arg(question[1]));
    }
    if (what == "differ" && question.size() == 2) {
        const QImage other(question[1]);
        if (other.isNull())
            return say(noAnswer, QStringLiteral("cannot read %1").arg(question[1]));
        const long long n = pixelsDiffering(picture, other.convertToFormat(QImage::Format_RGB32));
        if (n < 0)
            return say(noAnswer, QStringLiteral("%1 is not of the picture's size").arg(question[1]));
        std::printf("%lld\n", n);
        return yes;
    }
    if ((what == "title-at" || what == "field-at") && question.size() == 2) {
        const std::optional<long> pixel = number(question[1]);
        if (!pixel || *pixel < 1)
            return usage();
        const GamePlace place = what == "title-at" ? titlePanelIn(picture, int(*pixel)) : fieldIn(picture, int(*pixel));
        if (!place.corner)
            return say(no, place.whyNot);
        std::printf("%d %d\n", place.corner->x(), place.corner->y());
        return yes;
    }
    if (what == "opaque") {
        if (file.picture.isNull())
            return say(noAnswer, "no picture file, whose transparency tells what is opaque");
        const std::optional<QRect> r = opaqueBounds(file.picture);
        if (!r)
            return say(no, "no pixel is opaque");
        std::printf("%d %d %d %d\n", r->x(), r->y(), r->width(), r->height());
        return yes;
    }
    if (what == "title" || what == "message") {
        const QString lacks = what == "title" ? titlePanelLacks(picture) : messageLacks(picture);
        return lacks.isEmpty() ? yes : say(no, lacks);
    }
    return what.isEmpty() ? yes : usage();
}

} // namespace

int main(int argc, char* argv[])
{
    // C to its callers, whatever locale they run in, but in UTF-8: in plain C
    // Qt warns on stderr, which autopkgtest counts as a failure.
    qputenv("LC_ALL", "C.UTF-8");
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == "caption-whole" && args.size() == 2) {
        const std::optional<long> window = number(args[1]);
        return window ? captionWhole(static_cast<xcb_window_t>(*window)) : usage();
    }
    std::optional<QImage> picture;
    std::optional<QRect> crop;
    int shrink = 1;
    QString save;
    File file;
    while (args.value(0).startsWith("--")) {
        const QString option = args.takeFirst();
        if (option == "--window" && !args.isEmpty()) {
            const std::optional<long> window = number(args.takeFirst());
            if (!window)
                return usage();
            XDisplay display;
            if (!display.failed().isEmpty())
                return say(noAnswer, display.failed());
            picture = display.grab(static_cast<xcb_window_t>(*window));
            if (!picture)
                return say(noAnswer, display.failed());
        } else if (option == "--file" && !args.isEmpty()) {
            const QString path = args.takeFirst();
            QImageReader reader(path);
            file.format = reader.format();
            file.picture = reader.read().convertToFormat(QImage::Format_ARGB32);
            picture = file.picture.convertToFormat(QImage::Format_RGB32);
            if (picture->isNull())
                return say(noAnswer, QStringLiteral("cannot read %1").arg(path));
        } else if (option == "--crop" && args.size() >= 4) {
            std::optional<long> r[4];
            for (auto& n : r)
                if (!(n = number(args.takeFirst())))
                    return usage();
            crop = QRect(int(*r[0]), int(*r[1]), int(*r[2]), int(*r[3]));
        } else if (option == "--shrink" && !args.isEmpty()) {
            const std::optional<long> n = number(args.takeFirst());
            if (!n || *n < 1)
                return usage();
            shrink = int(*n);
        } else if (option == "--save" && !args.isEmpty()) {
            save = args.takeFirst();
        } else {
            return usage();
        }
    }
    if (!picture)
        return usage();
    if (crop) {
        if (!picture->rect().contains(*crop))
            return say(noAnswer, QStringLiteral("the crop lies outside the %1 x %2 picture")
                                     .arg(picture->width()).arg(picture->height()));
        picture = picture->copy(*crop);
    }
    if (shrink > 1)
        picture = shrunk(*picture, shrink);
    if (!save.isEmpty() && !picture->save(save))
        return say(noAnswer, QStringLiteral("cannot save %1").arg(save));
    return answer(*picture, file, args);
}
