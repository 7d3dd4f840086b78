// canvas_library.js: the page's side of page_calls.h: each call the game
// makes drawn on the page's canvas here, in place. page.js sets up
// Module.page before the game starts: the canvas's context, the scale its
// layout chose, the pictures, and what only the page does (its layout, the
// game-over dialog).
mergeInto(LibraryManager.library, {
    // The pictures the game keeps drawn, by their numbers in page_calls.h,
    // each drawn on a canvas of its own at the field's scale and then shown
    // from a bitmap of it where the browser can make one: a bitmap is drawn
    // the more cheaply, every frame.
    $mokepiCanvas: {
        kept: [],
        // By pixel size: the font's own ascent, whatever the text.
        ascents: {},
        decoder: null,
        // The game's texts are UTF-8, pointer and length.
        text: function (pointer, length) {
            mokepiCanvas.decoder = mokepiCanvas.decoder || new TextDecoder();
            return mokepiCanvas.decoder.decode(HEAPU8.subarray(pointer, pointer + length));
        },
        colour: function (red, green, blue) {
            return "rgb(" + red + "," + green + "," + blue + ")";
        },
        font: function (pixels) {
            return pixels + "px " + Module.page.families;
        },
        // The pen is the text's top-left corner, as on the desktop; canvas
        // draws from the baseline, the font's ascent below it.
        drawText: function (target, x, y, pixels, fill, text) {
            target.font = mokepiCanvas.font(pixels);
            target.fillStyle = fill;
            target.textBaseline = "alphabetic";
            if (!(pixels in mokepiCanvas.ascents))
                mokepiCanvas.ascents[pixels] = Math.round(target.measureText(text).fontBoundingBoxAscent);
            target.fillText(text, x, y + mokepiCanvas.ascents[pixels]);
        },
    },

    // void page_set_up(int width, int height, const char* fontFamilies, int length);
    page_set_up__deps: ["$mokepiCanvas"],
    page_set_up: function (width, height, families, length) {
        Module.page.setUp(width, height, mokepiCanvas.text(families, length));
    },

    // void page_begin_kept(int kept, int width, int height, int red, int green, int blue);
    page_begin_kept__deps: ["$mokepiCanvas"],
    page_begin_kept: function (number, width, height, red, green, blue) {
        const kept = mokepiCanvas.kept;
        if (!kept[number]) {
            const picture = window.OffscreenCanvas ? new OffscreenCanvas(1, 1) : document.createElement("canvas");
            kept[number] = { canvas: picture, context: picture.getContext("2d"), width: 0, height: 0, shown: null };
        }
        const picture = kept[number];
        const scale = Module.page.scale;
        if (picture.shown && picture.shown.close)
            picture.shown.close();
        picture.shown = null;
        picture.width = width;
        picture.height = height;
        picture.canvas.width = width * scale;
        picture.canvas.height = height * scale;
        picture.context.setTransform(scale, 0, 0, scale, 0, 0);
        picture.context.fillStyle = mokepiCanvas.colour(red, green, blue);
        picture.context.fillRect(0, 0, width, height);
    },

    // void page_draw_kept_text(int kept, int x, int y, int pixels, int red, int green, int blue,
    //                          const char* text, int length);
    page_draw_kept_text__deps: ["$mokepiCanvas"],
    page_draw_kept_text: function (number, x, y, pixels, red, green, blue, text, length) {
        mokepiCanvas.drawText(mokepiCanvas.kept[number].context, x, y, pixels, mokepiCanvas.colour(red, green, blue),
                              mokepiCanvas.text(text, length));
    },

    // void page_draw_kept(int kept, int x, int y);
    page_draw_kept__deps: ["$mokepiCanvas"],
    page_draw_kept: function (number, x, y) {
        const picture = mokepiCanvas.kept[number];
        if (!picture.shown)
            picture.shown = picture.canvas.transferToImageBitmap ? picture.canvas.transferToImageBitmap() : picture.canvas;
        Module.page.context.drawImage(picture.shown, x, y, picture.width, picture.height);
    },

    // void page_draw_picture(int picture, int x, int y);
    page_draw_picture: function (number, x, y) {
        Module.page.context.drawImage(Module.page.pictures[number], x, y);
    },

    // void page_draw_button(int x, int y, int width, int height, int pressed, int pixels, const char* text,
    //                       int length);
    // A push button as the desktop draws one: a grey rim with rounded corners
    // round a light shade, darker while pressed.
    page_draw_button__deps: ["$mokepiCanvas"],
    page_draw_button: function (x, y, width, height, pressed, pixels, text, length) {
        const context = Module.page.context;
        context.fillStyle = "#ababab";
        context.fillRect(x + 1, y, width - 2, height);
        context.fillRect(x, y + 1, width, height - 2);
        const shade = context.createLinearGradient(0, y + 1, 0, y + height - 1);
        shade.addColorStop(0, pressed ? "#d8d8d8" : "#fefefe");
        shade.addColorStop(1, pressed ? "#cbcbcb" : "#ededed");
        context.fillStyle = shade;
        context.fillRect(x + 1, y + 1, width - 2, height - 2);
        context.font = mokepiCanvas.font(pixels);
        context.fillStyle = "#000000";
        context.textAlign = "center";
        context.textBaseline = "middle";
        context.fillText(mokepiCanvas.text(text, length), x + width / 2, y + height / 2);
        context.textAlign = "start";
    },

    // void page_show_message(const char* text, int textLength, const char* caption, int captionLength);
    page_show_message__deps: ["$mokepiCanvas"],
    page_show_message: function (text, textLength, caption, captionLength) {
        Module.page.showMessage(mokepiCanvas.text(text, textLength), mokepiCanvas.text(caption, captionLength));
    },
});
