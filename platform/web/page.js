// The page's side of the web backend: the canvas, the help panel, the input queue, the
// player's storage and the page after the game. Linked into the program with --js-library.
mergeInto(LibraryManager.library, {
  $BracklePage: {
    canvas: null,
    context: null,
    help: null,  // the help panel's canvas, once shown
    start: 0,
    queue: [],   // [kind, a, b] as web_next_input gives them
    texts: [],   // the characters of each queued text input, in order
    text: '',    // the text that came with the input taken last
    waiter: null,
    storageWarned: false,
    saving: false,     // a write-through to storage is under way
    saveAgain: false,  // and another save came meanwhile
    keys: {
      Enter: 1, Escape: 2, Tab: 3, Backspace: 4, Delete: 5, ArrowLeft: 6, ArrowRight: 7,
      ArrowUp: 8, ArrowDown: 9, Home: 10, End: 11, PageUp: 12, PageDown: 13,
    },

    field: null,       // the text field that brings up a phone's on-screen keyboard
    fieldText: '',     // its text as the game's edit field last had it
    fieldRect: null,   // that edit field in frame pixels, while it has the keyboard
    keptScale: 0,      // the scale while no on-screen keyboard took part of the page

    // The largest whole zoom of the frame that fits the page, in device pixels, in the middle
    // on whole device pixels. Where even the frame's own size does not fit, the largest scale
    // that does, smoothed. With the on-screen keyboard up the zoom stays, and the frame moves
    // so that the field typed in shows.
    layOut: function() {
      var p = BracklePage, c = p.canvas, ratio = window.devicePixelRatio || 1;
      var view = window.visualViewport;
      var vw = (view ? view.width : window.innerWidth) * ratio, vh = (view ? view.height : window.innerHeight) * ratio;
      var fit = Math.min(vw / c.width, vh / c.height);
      var scale = fit >= 1 ? Math.floor(fit) : fit;
      if (!p.fieldRect) p.keptScale = scale;
      else if (p.keptScale > scale && c.width * p.keptScale <= vw) scale = p.keptScale;
      var w = Math.round(c.width * scale), h = Math.round(c.height * scale);
      var left = Math.floor((vw - w) / 2), top = Math.floor((vh - h) / 2);
      if (h > vh && p.fieldRect) {
        var middle = (p.fieldRect[1] + p.fieldRect[3] / 2) * scale;
        top = Math.round(Math.min(0, Math.max(vh - h, vh / 2 - middle)));
      }
      c.style.left = (left / ratio + (view ? view.offsetLeft : 0)) + 'px';
      c.style.top = (top / ratio + (view ? view.offsetTop : 0)) + 'px';
      c.style.width = (w / ratio) + 'px';
      c.style.height = (h / ratio) + 'px';
      c.style.imageRendering = scale >= 1 ? '' : 'auto';
      p.placeField();
    },

    // Characters the game's code page holds (Windows-1252); the others are dropped as the
    // desktop drops them.
    keepable: function(text) {
      var out = '';
      for (var ch of text) {
        var u = ch.codePointAt(0);
        if ((u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF) || '\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u017D\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u017E\u0178'.indexOf(ch) >= 0)
          out += ch;
      }
      return out;
    },

    // The page's text field, invisible over the game's edit field: it takes what a phone's
    // keyboard types, and each edit goes to the game as the keys that make it there.
    makeField: function() {
      var p = BracklePage, f = document.getElementById('brackle-type');
      f.addEventListener('input', function() {
        var was = p.fieldText, now = p.keepable(f.value);
        if (now !== f.value) {
          var caret = p.keepable(f.value.slice(0, f.selectionStart || 0)).length;
          f.value = now;
          f.setSelectionRange(caret, caret);
        }
        var same = 0, kept = 0;
        while (same < was.length && same < now.length && was[same] === now[same]) ++same;
        while (kept < was.length - same && kept < now.length - same &&
               was[was.length - 1 - kept] === now[now.length - 1 - kept]) ++kept;
        p.fieldText = now;
        var dropped = was.length - same - kept, typed = now.slice(same, now.length - kept);
        // Typed over with the same text, the field's caret still moved: the game's follows.
        if (!dropped && !typed) kept = now.length - (f.selectionEnd || 0);
        p.texts.push(typed);
        p.push(13, kept, dropped);
      });
      return f;
    },

    placeField: function() {
      var p = BracklePage, f = p.field, r = p.fieldRect;
      if (!f || !r) return;
      var box = p.canvas.getBoundingClientRect(), to = box.width / p.canvas.width;
      f.style.left = (box.left + r[0] * to) + 'px';
      f.style.top = (box.top + r[1] * to) + 'px';
      f.style.width = Math.max(1, r[2] * to) + 'px';
      f.style.height = Math.max(1, r[3] * to) + 'px';
    },

    // The help panel: as large as the desktop's help window where the page has room, and like
    // it not zoomed with the frame: a whole number of device pixels to the pixel, the one
    // nearest a CSS pixel. In the middle of the page on whole device pixels, under its title bar.
    helpZoom: function() {
      return Math.max(1, Math.round(window.devicePixelRatio || 1));
    },

    helpSize: function() {
      var ratio = window.devicePixelRatio || 1, zoom = BracklePage.helpZoom();
      var bar = document.getElementById('help-bar').offsetHeight || 24;
      return [Math.max(160, Math.min(560, Math.floor((window.innerWidth - 8) * ratio / zoom))),
              Math.max(120, Math.min(520, Math.floor((window.innerHeight - bar - 8) * ratio / zoom)))];
    },

    placeHelp: function() {
      var c = BracklePage.help, ratio = window.devicePixelRatio || 1, zoom = BracklePage.helpZoom();
      var panel = document.getElementById('help'), bar = document.getElementById('help-bar').offsetHeight;
      var w = c.width * zoom, h = c.height * zoom;
      c.style.width = (w / ratio) + 'px';
      c.style.height = (h / ratio) + 'px';
      panel.style.left = (Math.max(0, Math.floor((window.innerWidth * ratio - w) / 2)) / ratio) + 'px';
      panel.style.top = (Math.max(bar * ratio, Math.floor((window.innerHeight * ratio - h + bar * ratio) / 2)) / ratio) + 'px';
    },

    // The help panel's input: a click follows a link, the wheel scrolls; a finger's drag
    // scrolls and its tap clicks. A press anywhere on the panel gives it the keys.
    listenHelp: function() {
      var p = BracklePage, c = p.help, touch = null, wheel = 0;
      var at = function(e) {
        var r = c.getBoundingClientRect();
        return [Math.floor((e.clientX - r.left) * c.width / r.width),
                Math.floor((e.clientY - r.top) * c.height / r.height)];
      };
      c.addEventListener('pointerdown', function(e) {
        e.preventDefault();
        if (e.pointerType === 'touch' || e.pointerType === 'pen') {
          touch = {id: e.pointerId, y: e.clientY, moved: false, at: at(e)};
          c.setPointerCapture(e.pointerId);
        } else if (e.button === 0) {
          var q = at(e);
          p.push(9, q[0], q[1]);
        }
      });
      c.addEventListener('pointermove', function(e) {
        if (!touch || e.pointerId !== touch.id) return;
        var step = 40 * c.getBoundingClientRect().height / c.height;  // a wheel step: 40 pixels
        var steps = Math.trunc((e.clientY - touch.y) / step);
        if (!steps) return;
        touch.moved = true;
        touch.y += steps * step;
        p.push(10, steps, 0);
      });
      var up = function(e) {
        if (!touch || e.pointerId !== touch.id) return;
        if (!touch.moved && e.type === 'pointerup') p.push(9, touch.at[0], touch.at[1]);
        touch = null;
      };
      c.addEventListener('pointerup', up);
      c.addEventListener('pointercancel', up);
      c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      c.addEventListener('wheel', function(e) {
        e.preventDefault();
        // A notch of the wheel: 100 pixels, or 3 lines.
        wheel += e.deltaMode === 1 ? e.deltaY * 100 / 3 : e.deltaMode === 2 ? e.deltaY * 300 : e.deltaY;
        var steps = Math.trunc(wheel / 100);
        if (!steps) return;
        wheel -= steps * 100;
        p.push(10, -steps, 0);
      }, {passive: false});
      document.getElementById('help-bar').addEventListener('pointerdown', function(e) {
        if (e.target.id !== 'help-close') p.push(9, -1, -1);
      });
      document.getElementById('help-close').addEventListener('click', function() { p.push(11, 0, 0); });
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
        // A tap while a name is asked brings the keyboard back, if the player put it away.
        var f = BracklePage.field;
        if (BracklePage.fieldRect && f && document.activeElement !== f) f.focus({preventScroll: true});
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
      // A press on the page around the frame, as on the border around the desktop's frame:
      // it closes an open menu.
      document.addEventListener('pointerdown', function(e) {
        if (e.target !== document.body && e.target !== document.documentElement) return;
        var p = BracklePage.at(e);
        BracklePage.push(1, p[0], p[1]);
      });
      window.addEventListener('keydown', function(e) {
        if (e.ctrlKey || e.metaKey) return;
        // The text field takes the keys that edit text; the game hears of them from its edits.
        // The keys that move the caret go to both, so that the game's caret shows where it is.
        var typing = document.activeElement === BracklePage.field && !e.altKey;
        if (typing && (e.key.length === 1 || e.key === 'Backspace' || e.key === 'Delete' || e.key === 'Unidentified' ||
                       e.isComposing))
          return;
        if (typing && /^(ArrowLeft|ArrowRight|Home|End)$/.test(e.key)) {
          BracklePage.push(4, BracklePage.keys[e.key], 0);
          return;
        }
        // Alt with a letter opens the menu by its mnemonic: the letter of the key, also where
        // Alt makes the key type another character.
        var letter = /^[a-zA-Z]$/.test(e.key) ? e.key : /^Key[A-Z]$/.test(e.code) ? e.code.charAt(3) : '';
        if (e.altKey && letter) {
          BracklePage.push(4, 0x100 + letter.toLowerCase().charCodeAt(0), 1);
        } else if (BracklePage.keys[e.key]) {
          BracklePage.push(4, BracklePage.keys[e.key], e.altKey ? 1 : 0);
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
      // A turn of the phone, or its keyboard coming up, changes the page's size.
      var resized = function() {
        BracklePage.layOut();
        if (BracklePage.help && !document.getElementById('help').hidden) BracklePage.push(12, 0, 0);
      };
      window.addEventListener('resize', resized);
      if (window.visualViewport) window.visualViewport.addEventListener('resize', resized);
      // No long press opens the browser's menu, on the frame or around it.
      document.addEventListener('contextmenu', function(e) { e.preventDefault(); });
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
    var length = 0;
    if (e[0] === 5 || e[0] === 13) {
      BracklePage.text = BracklePage.texts.shift() || '';
      length = lengthBytesUTF8(BracklePage.text);
    }
    HEAP32[out >> 2] = e[1];
    HEAP32[(out >> 2) + 1] = e[2];
    HEAP32[(out >> 2) + 2] = length;
    return e[0];
  },

  web_text_field__deps: ['$BracklePage'],
  web_text_field: function(open, text, selStart, selEnd, x, y, w, h, fresh) {
    var p = BracklePage, f = p.field || (p.field = p.makeField());
    if (!open) {
      p.fieldRect = null;
      f.blur();
      f.hidden = true;
      p.layOut();
      return;
    }
    text = UTF8ToString(text);
    var opening = !p.fieldRect;
    p.fieldRect = [x, y, w, h];
    f.hidden = false;
    // The field keeps what it holds while the game agrees, so that a word being composed stays.
    if (fresh || f.value !== text) {
      f.value = text;
      f.setSelectionRange(selStart, selEnd);
    }
    p.fieldText = text;
    if (opening) p.layOut();
    else p.placeField();
    if (document.activeElement !== f) f.focus({preventScroll: true});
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

  web_help_show__deps: ['$BracklePage'],
  web_help_show: function(rgba, w, h) {
    var p = BracklePage;
    if (!p.help) {
      p.help = document.getElementById('brackle-help');
      p.listenHelp();
    }
    if (p.help.width !== w || p.help.height !== h) {
      p.help.width = w;
      p.help.height = h;
    }
    document.getElementById('help').hidden = false;
    p.placeHelp();
    p.help.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h), 0, 0);
  },

  web_help_hide: function() {
    document.getElementById('help').hidden = true;
  },

  web_help_size__deps: ['$BracklePage'],
  web_help_size: function(out) {
    document.getElementById('help').hidden = false;  // its title bar has its height when shown
    var size = BracklePage.helpSize();
    HEAP32[out >> 2] = size[0];
    HEAP32[(out >> 2) + 1] = size[1];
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
