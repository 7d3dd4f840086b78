// early.js: asks for the game's module as the page's head is parsed, not once
// the scripts at its end have run, which the title panel's first frame
// waits for. A preload would do as much in Chromium and Firefox; WebKit
// never hands a preloaded file to the script that fetches it, fetches it
// again and warns.
"use strict";
window.mokepiModuleFile = fetch("mokepi.wasm", { credentials: "same-origin" });
