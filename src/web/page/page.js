// page.js: the page around the game: its canvas, pictures, frames, presses and dialog.
"use strict";

(function () {
    const canvas = document.getElementById("field");
    const dialog = document.getElementById("game-over");
    const unsupported = document.getElementById("unsupported");
    const context = canvas.getContext("2d", { alpha: false });
    // The game's pictures, by the numbers the game gives them.
    const pictureFiles = ["mokepi0.gif", "mokepi1.gif", "mokepi2.gif", "mokepi3.gif", "mokepi4.gif", "usiro.gif"];

    let game = null;
    let fieldWidth = 0;
    let fieldHeight = 0;

    // What the game's calls (canvas_library.js) draw with, and what they ask
    // of the page itself.
    const page = {
        context: context,
        // Device pixels per game pixel, as the layout chose.
        scale: 1,
        families: "sans-serif",
        pictures: [],
        setUp: function (width, height, fontFamilies) {
            fieldWidth = width;
            fieldHeight = height;
            page.families = fontFamilies;
            // The dialog's words in the game's Gothic too.
            document.documentElement.style.fontFamily = fontFamilies;
            layOut();
        },
        showMessage: function (text, caption) {
            document.getElementById("game-over-caption").textContent = caption;
            document.getElementById("game-over-text").textContent = text;
            dialog.showModal();
        },
    };

    // The largest whole number of device pixels per game pixel that fits
    // the window, placed on whole device pixels so the pixel art stays
    // crisp. A window too small for one shows the field whole all the same,
    // shrunk without smoothing: cut or scrolled, it would hide cards and the
    // status lines, and a finger on the field scrolls nothing.
    //
    // NB at a whole device pixel ratio the canvas is sized and placed in
    // whole CSS pixels, the field in its top-left corner and the page's
    // colour in the few device pixels beside it: WebKit lays boxes out in
    // 64ths of a CSS pixel, and draws a canvas it cannot size exactly
    // resampled, a row of blocks a device pixel short here and there (seen at
    // a ratio of 3, an iPhone's, in WebKitGTK 2.50).
    function layOut() {
        if (!fieldWidth)
            return;
        const ratio = window.devicePixelRatio || 1;
        const across = Math.floor(window.innerWidth * ratio);
        const down = Math.floor(window.innerHeight * ratio);
        const fit = Math.min(across / fieldWidth, down / fieldHeight);
        const scale = page.scale = Math.max(1, Math.floor(fit));
        const whole = Number.isInteger(ratio) ? ratio : 1;
        const roundUp = (length) => Math.ceil(length / whole) * whole;
        const roundDown = (length) => Math.floor(length / whole) * whole;
        const width = roundUp(fieldWidth * scale);
        const height = roundUp(fieldHeight * scale);
        // A new size wipes the canvas: only when it has changed.
        if (canvas.width !== width || canvas.height !== height) {
            canvas.width = width;
            canvas.height = height;
            context.fillStyle = window.getComputedStyle(document.body).backgroundColor;
            context.fillRect(0, 0, width, height);
        }
        const shown = fit < 1 ? fit : 1;
        const fieldShown = [Math.floor(fieldWidth * scale * shown), Math.floor(fieldHeight * scale * shown)];
        canvas.style.width = Math.floor(width * shown) / ratio + "px";
        canvas.style.height = Math.floor(height * shown) / ratio + "px";
        canvas.style.left = roundDown(Math.floor((across - fieldShown[0]) / 2)) / ratio + "px";
        canvas.style.top = roundDown(Math.floor((down - fieldShown[1]) / 2)) / ratio + "px";
        context.setTransform(scale, 0, 0, scale, 0, 0);
        context.imageSmoothingEnabled = false;
        if (game)
            game._mokepi_redraw();
    }

    // A change of the device pixel ratio (another screen, the browser's
    // zoom) fires no resize everywhere: each ratio is watched on its own.
    function watchRatio() {
        const query = window.matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
        query.addEventListener("change", function () {
            layOut();
            watchRatio();
        }, { once: true });
    }

    // A press from the page, in game pixels of the field: a mouse button, a
    // touch or a pen. Anything not on the field, or not a number, is nothing.
    function fieldPlace(event) {
        const box = canvas.getBoundingClientRect();
        const x = Math.floor((event.clientX - box.left) * canvas.width / box.width / page.scale);
        const y = Math.floor((event.clientY - box.top) * canvas.height / box.height / page.scale);
        if (!Number.isInteger(x) || !Number.isInteger(y) || x < 0 || y < 0 || x >= fieldWidth || y >= fieldHeight)
            return null;
        return { x: x, y: y };
    }

    // Presses and the dialog, once the pictures are there to deal. Every input
    // goes to the game at its event's time, on the clock the frames' times are
    // on: the game's timers run from the moment of a press.
    function listen() {
        canvas.addEventListener("pointerdown", function (event) {
            event.preventDefault();
            const at = fieldPlace(event);
            if (!at || !Number.isInteger(event.button))
                return;
            // START clicks when let go on it, wherever the pointer went. A
            // pointer the browser has no press of, as a script's own event
            // has none, cannot be captured: Firefox throws then.
            try {
                canvas.setPointerCapture(event.pointerId);
            } catch (error) {
                if (error.name !== "NotFoundError")
                    throw error;
            }
            game._mokepi_press(event.timeStamp, at.x, at.y, event.button);
        });
        // A second mouse button pressed while one is held comes as a move,
        // with the button that changed; its bit among those held says
        // whether it went down.
        const heldBit = [1, 4, 2, 8, 16];
        canvas.addEventListener("pointermove", function (event) {
            const at = fieldPlace(event);
            if (at && event.button >= 0 && (event.buttons & heldBit[event.button]) !== 0)
                game._mokepi_press(event.timeStamp, at.x, at.y, event.button);
        });
        canvas.addEventListener("pointerup", function (event) {
            const at = fieldPlace(event);
            game._mokepi_release(event.timeStamp, at ? at.x : -1, at ? at.y : -1);
        });
        canvas.addEventListener("pointercancel", function (event) {
            game._mokepi_release(event.timeStamp, -1, -1);
        });
        for (const kind of ["contextmenu", "selectstart", "dragstart", "dblclick"])
            canvas.addEventListener(kind, function (event) { event.preventDefault(); });
        // A mouse's back and forward buttons press cards like any other: let
        // go, on the field or on the game-over message over it, they would
        // take the browser away from the game.
        for (const kind of ["pointerup", "mouseup"]) {
            document.addEventListener(kind, function (event) {
                if (event.button === 3 || event.button === 4)
                    event.preventDefault();
            });
        }

        document.getElementById("game-over-ok").addEventListener("click", function () {
            dialog.close();
        });
        // Escape closes a modal dialog by itself; Enter closes it from
        // wherever the focus is within it.
        dialog.addEventListener("keydown", function (event) {
            if (event.key === "Enter") {
                event.preventDefault();
                dialog.close();
            }
        });
        dialog.addEventListener("close", function (event) {
            game._mokepi_message_closed(event.timeStamp);
        });
    }

    // The page's size and view, from the first frame on.
    function follow() {
        window.addEventListener("resize", layOut);
        window.addEventListener("orientationchange", layOut);
        watchRatio();
        // Browsers send no frames to a page out of view: the game waits.
        document.addEventListener("visibilitychange", function () {
            if (document.hidden)
                game._mokepi_pause();
        });
    }

    function frame(now) {
        game._mokepi_frame(now);
        window.requestAnimationFrame(frame);
    }

    function cannotRun() {
        canvas.hidden = true;
        unsupported.hidden = false;
    }

    // Each picture is kept decoded, as a bitmap where the browser can: a
    // bitmap is drawn the more cheaply, ten times a frame.
    function loadPicture(file) {
        const picture = new Image();
        picture.src = file;
        return picture.decode().then(function () {
            return window.createImageBitmap ? window.createImageBitmap(picture) : picture;
        });
    }

    if (typeof WebAssembly !== "object" || typeof window.createMokepi !== "function") {
        cannotRun();
        return;
    }
    // The pictures decode while the game compiles. The title panel, which
    // needs none of them, shows as soon as the game is ready; presses wait
    // for the pictures too, as START deals the cards.
    const pictured = Promise.all(pictureFiles.map(loadPicture));
    // The module as early.js asked for it, compiled as it comes; from its
    // bytes where the server names it as something else than WebAssembly.
    function instantiateWasm(imports, receive) {
        window.mokepiModuleFile.then(function (response) {
            if (!response.ok)
                throw new Error("mokepi.wasm: " + response.status);
            const bytes = response.clone();
            return WebAssembly.instantiateStreaming(response, imports).catch(function () {
                return bytes.arrayBuffer().then(function (buffer) {
                    return WebAssembly.instantiate(buffer, imports);
                });
            });
        }).then(function (made) {
            receive(made.instance);
        }, cannotRun);
        return {};
    }
    const started = window.createMokepi({ page: page, instantiateWasm: instantiateWasm }).then(function (loaded) {
        game = loaded;
        canvas.hidden = false;
        game._mokepi_start();
        follow();
        window.requestAnimationFrame(frame);
    });
    Promise.all([pictured, started]).then(function (loaded) {
        page.pictures.push.apply(page.pictures, loaded[0]);
        listen();
        // Kept for playing offline, where the browser offers it; asked for
        // once the game is up, so that keeping its files does not slow it.
        if ("serviceWorker" in navigator)
            navigator.serviceWorker.register("sw.js");
    }, cannotRun);
})();
