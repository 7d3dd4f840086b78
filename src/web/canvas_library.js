// canvas_library.js: the page's side of page_calls.h, handed to the page's script.
//
// Each call takes the game's numbers and UTF-8 texts as they are and passes
// them on to Module.page, which page.js sets up before the game starts.
mergeInto(LibraryManager.library, {
    page_set_up: function (width, height, families, length) {
        Module.page.setUp(width, height, Module.page.text(HEAPU8, families, length));
    },
    page_begin_kept: function (kept, width, height, red, green, blue) {
        Module.page.beginKept(kept, width, height, red, green, blue);
    },
    page_draw_kept_text: function (kept, x, y, pixels, red, green, blue, text, length) {
        Module.page.drawKeptText(kept, x, y, pixels, red, green, blue, Module.page.text(HEAPU8, text, length));
    },
    page_draw_kept: function (kept, x, y) {
        Module.page.drawKept(kept, x, y);
    },
    page_draw_picture: function (picture, x, y) {
        Module.page.drawPicture(picture, x, y);
    },
    page_draw_button: function (x, y, width, height, pressed, pixels, text, length) {
        Module.page.drawButton(x, y, width, height, pressed !== 0, pixels, Module.page.text(HEAPU8, text, length));
    },
    page_show_message: function (text, textLength, caption, captionLength) {
        Module.page.showMessage(Module.page.text(HEAPU8, text, textLength),
                                Module.page.text(HEAPU8, caption, captionLength));
    },
});
