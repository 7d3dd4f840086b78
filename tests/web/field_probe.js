// field_probe.js: reads what the page's canvas shows, frame by frame, and
// finds in it every card that shows whole: its picture and its place, in
// game pixels whatever the canvas's scale; and whether every game pixel of
// the cards is one whole block of device pixels.
(() => {
  const probe = {};

  // The pictures, as the test decoded them from the committed files.
  probe.setup = (pictures, fieldWidth, fieldHeight) => {
    probe.fieldWidth = fieldWidth;
    probe.fieldHeight = fieldHeight;
    probe.pictures = pictures.map(({name, size, rgba}) => {
      const bytes = Uint8Array.from(atob(rgba), c => c.charCodeAt(0));
      const px = new Uint32Array(bytes.buffer);
      // The picture's rarest colour, looked for first.
      const counts = new Map();
      px.forEach(c => counts.set(c, (counts.get(c) || 0) + 1));
      let anchor = 0;
      px.forEach((c, i) => { if (counts.get(c) < counts.get(px[anchor])) anchor = i; });
      return {name, size, px, ax: anchor % size, ay: Math.floor(anchor / size), colour: px[anchor]};
    });
  };

  // Copied first into a canvas of the probe's own, kept in memory for
  // reading, so the page's canvas is read only as the screen reads it: a
  // game pixel drawn as a block of device pixels is read as the one pixel
  // in the block's middle.
  const copy = document.createElement('canvas');
  const copyContext = copy.getContext('2d', {willReadFrequently: true});
  // The field is the canvas's top-left corner, at a whole scale.
  const fieldScale = (canvas) => Math.floor(canvas.width / probe.fieldWidth);
  const readAt = (width, height, from) => {
    const canvas = document.querySelector('canvas');
    copy.width = width;
    copy.height = height;
    copyContext.imageSmoothingEnabled = false;
    copyContext.drawImage(canvas, 0, 0, from[0], from[1], 0, 0, width, height);
    const data = copyContext.getImageData(0, 0, width, height).data;
    return {width, height, px: new Uint32Array(data.buffer), data, canvas};
  };
  probe.read = () => {
    const scale = fieldScale(document.querySelector('canvas'));
    return readAt(probe.fieldWidth, probe.fieldHeight, [probe.fieldWidth * scale, probe.fieldHeight * scale]);
  };

  // The canvas at its own size, in device pixels, against the cards found
  // in it: how many game pixels of theirs are not one whole block, and of
  // the field's as a whole (text, drawn at the device's resolution, is no
  // blocks).
  probe.blocks = () => {
    const canvas = document.querySelector('canvas');
    const scale = fieldScale(canvas);
    const frame = probe.read();
    const cards = probe.cards(frame).filter(([name]) => name !== '?');
    const full = readAt(canvas.width, canvas.height, [canvas.width, canvas.height]);
    const mixed = new Uint8Array(probe.fieldWidth * probe.fieldHeight);
    let field = 0;
    for (let y = 0; y < probe.fieldHeight; ++y)
      for (let x = 0; x < probe.fieldWidth; ++x) {
        const first = full.px[y * scale * full.width + x * scale];
        let whole = true;
        for (let k = 0; whole && k < scale; ++k)
          for (let i = 0; i < scale; ++i)
            if (full.px[(y * scale + k) * full.width + x * scale + i] !== first) { whole = false; break; }
        if (!whole) {
          mixed[y * probe.fieldWidth + x] = 1;
          ++field;
        }
      }
    let inCards = 0;
    for (const [, left, top] of cards)
      for (let y = Math.max(0, top); y < Math.min(probe.fieldHeight, top + 32); ++y)
        for (let x = Math.max(0, left); x < Math.min(probe.fieldWidth, left + 32); ++x)
          inCards += mixed[y * probe.fieldWidth + x];
    return {scale, cards: cards.length, field, inCards};
  };

  // [picture name, left, top] of every card shown exact and uncovered, whole
  // or cut by the field's edges: a card may drift past them, and stop there.
  // What shows of a card cut must hold enough of its drawing to tell; where
  // it could be more than one picture, its name is '?'.
  const enough = 48;
  probe.cards = (frame) => {
    const found = new Map();
    const {width, height, px} = frame;
    for (const p of probe.pictures) {
      const background = p.px[0];
      for (let y = -1; y + 8 <= height; ++y) {
        for (let x = -1; x + 8 <= width; ++x) {
          const anchorX = x + p.ax, anchorY = y + p.ay;
          const whole = x >= 0 && y >= 0 && x + p.size <= width && y + p.size <= height;
          if (anchorX >= 0 && anchorX < width && anchorY >= 0 && anchorY < height &&
              px[anchorY * width + anchorX] !== p.colour)
            continue;
          let same = true;
          let drawn = 0;
          for (let k = Math.max(0, -y); same && k < p.size && y + k < height; ++k)
            for (let i = Math.max(0, -x); i < p.size && x + i < width; ++i) {
              const c = p.px[k * p.size + i];
              if (px[(y + k) * width + x + i] !== c) { same = false; break; }
              drawn += c !== background;
            }
          if (same && (whole || drawn >= enough)) {
            const place = x + ',' + y;
            found.set(place, found.has(place) ? ['?', x, y] : [p.name, x, y]);
          }
        }
      }
    }
    const cards = [...found.values()];
    for (const card of cards)
      card.push(room(frame, card[1], card[2]));
    return cards;
  };

  // How far round a card the field shows nothing but its own colour, up to
  // a limit: the room it has before anything can cover it or take a press
  // meant for it.
  const roomLimit = 64;
  const room = ({width, height, px}, x, y) => {
    const background = probe.pictures[0].px[0];
    const clear = (i, j) => i < 0 || j < 0 || i >= width || j >= height || px[j * width + i] === background;
    for (let m = 1; m <= roomLimit; ++m) {
      const left = x - m, right = x + 31 + m, top = y - m, bottom = y + 31 + m;
      for (let i = left; i <= right; ++i)
        if (!clear(i, top) || !clear(i, bottom))
          return m - 1;
      for (let j = top; j <= bottom; ++j)
        if (!clear(left, j) || !clear(right, j))
          return m - 1;
    }
    return roomLimit;
  };

  const base64 = (bytes) => {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  };

  // Whether a frame's cards are what a recording waits for: so many faces
  // shown at least or at most.
  const reached = (until, cards) => {
    if (!until)
      return false;
    const faces = cards.filter(([name]) => name !== 'usiro' && name !== '?').length;
    return (until.facesAtLeast !== undefined && faces >= until.facesAtLeast) ||
           (until.facesAtMost !== undefined && faces <= until.facesAtMost);
  };

  // The times of the presses on the page's clock, as the page hands them
  // to the game: seen before the page's own handler sees them.
  let presses = [];
  window.addEventListener('pointerdown', (event) => presses.push(event.timeStamp), true);

  // Starts recording every frame for at most ms from the first frame, or
  // from the press the caller is about to make, or until a frame whose cards
  // are what until names: the frame's time (its own, on the page's clock)
  // and its cards, with the presses meanwhile, in probe.recording once
  // done, and the latest frame so far in probe.latest. The probe runs after
  // the page's own drawing for that frame, so it reads what that frame
  // shows. Asked for, the first and the last frame come back whole too, as
  // RGBA.
  // A recording started anew ends the one before, which may wait still for
  // a press that never came.
  let recordings = 0;
  probe.start = (ms, until, whole, fromPress) => {
    const recording = ++recordings;
    probe.recording = null;
    probe.latest = null;
    presses = [];
    const frames = [];
    let first = null;
    const step = (t) => {
      if (recording !== recordings)
        return;
      const frame = probe.read();
      const cards = probe.cards(frame);
      if (first === null)
        first = t;
      const entry = {t, cards};
      const from = fromPress ? presses[0] : first;
      const last = reached(until, cards) || (from !== undefined && t - from >= ms);
      if (whole && (frames.length === 0 || last))
        entry.rgba = base64(frame.data);
      frames.push(entry);
      probe.latest = {t, cards};
      if (last)
        probe.recording = {width: frame.width, height: frame.height, frames, presses};
      else
        requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  };

  window.mokepiProbe = probe;
})();
