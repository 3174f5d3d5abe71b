// The page's side of the web backend: the canvas, the input queue, the player's storage and
// the page after the game. Linked into the program with --js-library.
mergeInto(LibraryManager.library, {
  $BracklePage: {
    canvas: null,
    context: null,
    start: 0,
    queue: [],   // [kind, a, b] as web_next_input gives them
    texts: [],   // the characters of each queued text input, in order
    text: '',    // the text input taken last
    waiter: null,
    storageWarned: false,
    saving: false,     // a write-through to storage is under way
    saveAgain: false,  // and another save came meanwhile
    keys: {
      Enter: 1, Escape: 2, Tab: 3, Backspace: 4, Delete: 5, ArrowLeft: 6, ArrowRight: 7,
      ArrowUp: 8, ArrowDown: 9, Home: 10, End: 11,
    },

    // The largest whole zoom of the frame that fits the page, in device pixels.
    layOut: function() {
      var c = BracklePage.canvas, ratio = window.devicePixelRatio || 1;
      var zoom = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / c.width,
                                                 window.innerHeight * ratio / c.height)));
      c.style.width = (c.width * zoom / ratio) + 'px';
      c.style.height = (c.height * zoom / ratio) + 'px';
    },

    push: function(kind, a, b) {
      BracklePage.queue.push([kind, a, b]);
      var wake = BracklePage.waiter;
      if (wake) {
        BracklePage.waiter = null;
        wake();
      }
    },

    // A pointer's place in frame pixels: the canvas holds the frame pixel for pixel.
    at: function(e) {
      var c = BracklePage.canvas, r = c.getBoundingClientRect();
      return [Math.floor((e.clientX - r.left) * c.width / r.width),
              Math.floor((e.clientY - r.top) * c.height / r.height)];
    },

    listen: function() {
      var c = BracklePage.canvas, held = null;
      c.addEventListener('pointerdown', function(e) {
        if (e.button !== 0 || held !== null) return;
        held = e.pointerId;
        // A held button keeps the pointer wherever it goes.
        c.setPointerCapture(e.pointerId);
        var p = BracklePage.at(e);
        BracklePage.push(1, p[0], p[1]);
        e.preventDefault();
      });
      c.addEventListener('pointermove', function(e) {
        if (held !== null ? e.pointerId !== held : !e.isPrimary) return;
        var p = BracklePage.at(e);
        BracklePage.push(2, p[0], p[1]);
      });
      var up = function(e) {
        if (e.pointerId !== held) return;
        held = null;
        var p = BracklePage.at(e);
        BracklePage.push(3, p[0], p[1]);
        e.preventDefault();
      };
      c.addEventListener('pointerup', up);
      c.addEventListener('pointercancel', up);
      c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      window.addEventListener('keydown', function(e) {
        if (e.ctrlKey || e.metaKey) return;
        if (e.altKey && /^[a-zA-Z]$/.test(e.key)) {
          BracklePage.push(4, 0x100 + e.key.toLowerCase().charCodeAt(0), 0);
        } else if (BracklePage.keys[e.key]) {
          BracklePage.push(4, BracklePage.keys[e.key], 0);
        } else if (e.key.length === 1 && !e.altKey) {
          BracklePage.texts.push(e.key);
          BracklePage.push(5, 0, 0);
        } else {
          return;
        }
        e.preventDefault();
      });
      window.addEventListener('blur', function() { BracklePage.push(7, 0, 0); });
      window.addEventListener('focus', function() { BracklePage.push(6, 0, 0); });
      window.addEventListener('resize', BracklePage.layOut);
    },
  },

  web_now__deps: ['$BracklePage'],
  web_queue_song_ends__deps: ['$BracklePage', '$BrackleAudio'],
  web_queue_song_ends: function() {
    BrackleAudio.ended = function(play) { BracklePage.push(8, play | 0, 0); };
  },

  web_now: function() {
    if (!BracklePage.start) BracklePage.start = performance.now();
    return performance.now() - BracklePage.start;
  },

  web_wait__deps: ['$BracklePage'],
  web_wait: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      if (BracklePage.queue.length) return wakeUp();
      var timer = null;
      BracklePage.waiter = function() {
        if (timer !== null) clearTimeout(timer);
        wakeUp();
      };
      if (ms >= 0) {
        timer = setTimeout(function() {
          BracklePage.waiter = null;
          wakeUp();
        }, ms);
      }
    });
  },

  web_next_input__deps: ['$BracklePage'],
  web_next_input: function(out) {
    var e = BracklePage.queue.shift();
    if (!e) return 0;
    if (e[0] === 5) {
      BracklePage.text = BracklePage.texts.shift() || '';
      e[1] = lengthBytesUTF8(BracklePage.text);
    }
    HEAP32[out >> 2] = e[1];
    HEAP32[(out >> 2) + 1] = e[2];
    return e[0];
  },

  web_take_text__deps: ['$BracklePage'],
  web_take_text: function(into, size) {
    stringToUTF8(BracklePage.text, into, size);
  },

  web_present__deps: ['$BracklePage'],
  web_present: function(rgba, frameW, frameH, x, y, w, h) {
    var p = BracklePage;
    if (!p.canvas) {
      p.canvas = document.getElementById('brackle');
      p.canvas.width = frameW;
      p.canvas.height = frameH;
      p.context = p.canvas.getContext('2d');
      p.layOut();
      p.listen();
    }
    p.context.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h), x, y);
  },

  web_mark: function(name) {
    name = UTF8ToString(name);
    if (!performance.getEntriesByName(name).length) performance.mark(name);
  },

  web_log: function(text, warn) {
    (warn ? console.warn : console.log)(UTF8ToString(text));
  },

  web_storage_open__deps: ['$BracklePage', '$FS', '$IDBFS'],
  web_storage_open: function(path) {
    path = UTF8ToString(path);
    return Asyncify.handleSleep(function(wakeUp) {
      try {
        FS.mkdirTree(path);
        if (typeof indexedDB === 'undefined') return wakeUp(0);
        FS.mount(IDBFS, {}, path);
        FS.syncfs(true, function(error) { wakeUp(error ? 0 : 1); });
      } catch (error) {
        wakeUp(0);
      }
    });
  },

  web_storage_save__deps: ['$BracklePage', '$FS'],
  web_storage_save: function() {
    // One write-through at a time: a save made meanwhile is written when it is done.
    var p = BracklePage;
    if (p.saving) {
      p.saveAgain = true;
      return;
    }
    p.saving = true;
    try {
      FS.syncfs(false, function(error) {
        p.saving = false;
        if (error && !p.storageWarned) {
          p.storageWarned = true;
          console.warn('brackle: the browser keeps no storage for this page; ' +
                       'the settings and scores are kept until the page closes');
        }
        if (p.saveAgain) {
          p.saveAgain = false;
          _web_storage_save();
        }
      });
    } catch (error) {
      p.saving = false;
    }
  },

  web_query_text: function() {
    var query = location.search || '';
    var size = lengthBytesUTF8(query) + 1, text = _malloc(size);
    stringToUTF8(query, text, size);
    return text;
  },
  web_query_text__deps: ['malloc'],

  web_game_over__deps: ['$BracklePage'],
  web_game_over: function() {
    var again = document.getElementById('again');
    if (again) again.hidden = false;
  },
});
