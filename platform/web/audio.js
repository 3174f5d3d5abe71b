/*
 * The web edition's sound through Web Audio, linked with `--js-library platform/web/audio.js`;
 * web_audio.h declares what the backend calls. As on the desktop: one effect at a time from
 * the game's WAVE images in memory, a new one cutting off the last, and one song at a time,
 * here a file rendered when the game was built, whose end is reported to the backend.
 *
 * Browsers let a page make sound only after a click or a key. Until then effects are dropped
 * and the song asked for waits: it starts from its beginning at the first gesture. Without
 * Web Audio, or when a file cannot be fetched or decoded, there is silence and one line on
 * the console; the game never waits for sound that does not play.
 *
 * Module.brackleAudio lets a test look in: trace (what was asked and what happened, newest
 * last), state() and unlock().
 */
var LibraryBrackleAudio = {
  $BrackleAudio: {
    ready: false,
    absent: false,  // no Web Audio at all: nothing is fetched or played
    ctx: null,
    // WAVE images by address, read once: {rate, channels: [Float32Array...]}, or null when
    // unreadable; their AudioBuffers once a context exists.
    waves: {},
    buffers: {},
    effect: null,  // {node}: the effect that plays
    // Songs by URL: {bytes: ArrayBuffer, buffer: AudioBuffer, fetching, decoding, failed}.
    // Only the song that plays (or is wanted) is kept decoded; the others keep their bytes.
    songs: {},
    want: null,  // {url, play}: the song the game asked for and has not stopped
    song: null,  // {node, url, play}: the song that plays
    ended: null,  // the backend's function for a play that reached its end
    gestures: false,  // listening for the first click or key
    sleeping: false,  // suspended by us while nothing plays
    resuming: false,  // asked to run in a gesture, not yet running
    idleTimer: 0,
    complained: false,
    trace: [],

    // Effects come in bursts during a putt: the context sleeps only after this long in silence.
    IDLE_MS: 2000,
    GESTURES: ['pointerdown', 'pointerup', 'mousedown', 'keydown', 'touchend', 'click'],

    log: function(what) {
      var trace = BrackleAudio.trace;
      trace.push(Math.round(performance.now()) + ' ' + what);
      if (trace.length > 1000) trace.splice(0, trace.length - 1000);
    },

    complain: function(what) {
      BrackleAudio.log('problem ' + what);
      if (BrackleAudio.complained) return;
      BrackleAudio.complained = true;
      console.warn('brackle: ' + what + '; playing on without it');
    },

    init: function() {
      if (BrackleAudio.ready) return;
      BrackleAudio.ready = true;
      Module['brackleAudio'] = {
        'trace': BrackleAudio.trace,
        'state': function() {
          return {
            'context': BrackleAudio.ctx ? BrackleAudio.ctx.state : 'none',
            'song': BrackleAudio.song ? BrackleAudio.song.url : null,
            'wanted': BrackleAudio.want ? BrackleAudio.want.url : null,
            'effect': !!BrackleAudio.effect
          };
        },
        'unlock': BrackleAudio.unlock
      };
      if (typeof window === 'undefined' || !(window.AudioContext || window.webkitAudioContext) ||
          typeof fetch !== 'function') {
        BrackleAudio.absent = true;
        BrackleAudio.complain('this browser has no Web Audio');
        return;
      }
      // A context an earlier game on this page started is still allowed to play; that game
      // no longer touches it.
      window['brackleAudioOwner'] = BrackleAudio;
      var shared = window['brackleAudioContext'];
      if (shared && shared.state !== 'closed') BrackleAudio.adopt(shared);
      if (!BrackleAudio.ctx || BrackleAudio.ctx.state !== 'running') BrackleAudio.listen(true);
    },

    listen: function(on) {
      if (on === BrackleAudio.gestures || typeof window === 'undefined') return;
      BrackleAudio.gestures = on;
      BrackleAudio.GESTURES.forEach(function(type) {
        if (on) window.addEventListener(type, BrackleAudio.unlock, {capture: true, passive: true});
        else window.removeEventListener(type, BrackleAudio.unlock, {capture: true, passive: true});
      });
    },

    adopt: function(ctx) {
      BrackleAudio.ctx = ctx;
      window['brackleAudioContext'] = ctx;
      ctx.addEventListener('statechange', BrackleAudio.stateChanged);
      BrackleAudio.buffers = {};
    },

    owner: function() {
      return typeof window !== 'undefined' && window['brackleAudioOwner'] === BrackleAudio;
    },

    // In a gesture's handler: make the context, or let it run. Safari wants a sound started
    // within the gesture as well. Events that do not count as a gesture (a touch's press, the
    // Escape key) are passed over where the browser says so, since a context made in them is
    // refused with a warning.
    unlock: function() {
      var ctx = BrackleAudio.ctx, activation = typeof navigator !== 'undefined' && navigator.userActivation;
      if (!BrackleAudio.owner() || (activation && !activation.isActive)) return;
      if (!ctx) {
        try {
          ctx = new (window.AudioContext || window.webkitAudioContext)();
        } catch (e) {
          BrackleAudio.listen(false);
          BrackleAudio.complain('no sound (' + e + ')');
          return;
        }
        BrackleAudio.adopt(ctx);
        BrackleAudio.log('context made');
      }
      if (ctx.state === 'running') return BrackleAudio.stateChanged();
      BrackleAudio.sleeping = false;
      BrackleAudio.resuming = true;
      try {
        var silence = ctx.createBufferSource();
        silence.buffer = ctx.createBuffer(1, 1, ctx.sampleRate);
        silence.connect(ctx.destination);
        silence.start(0);
      } catch (e) {
      }
      var resumed = ctx.resume();
      if (resumed && resumed.then) resumed.then(BrackleAudio.stateChanged, function() {});
      setTimeout(function() {
        if (ctx.state !== 'running') BrackleAudio.resuming = false;
      }, 1000);
    },

    stateChanged: function() {
      var ctx = BrackleAudio.ctx;
      if (!ctx || !BrackleAudio.owner()) return;
      BrackleAudio.log('context ' + ctx.state);
      if (ctx.state === 'running') {
        BrackleAudio.resuming = false;
        BrackleAudio.listen(false);
        BrackleAudio.startWanted();
        BrackleAudio.idleLater();
      } else if (!BrackleAudio.sleeping) {
        // Not running, and not because we let it sleep: the next gesture tries again.
        BrackleAudio.listen(true);
      }
    },

    // Anything about to play wakes a context we let sleep; should the browser not let it
    // run without a gesture, the next gesture does.
    wake: function() {
      var ctx = BrackleAudio.ctx;
      clearTimeout(BrackleAudio.idleTimer);
      if (!ctx || !BrackleAudio.sleeping) return;
      BrackleAudio.sleeping = false;
      var resumed = ctx.resume();
      if (resumed && resumed.then) resumed.then(BrackleAudio.stateChanged, function() { BrackleAudio.listen(true); });
      setTimeout(function() {
        if (BrackleAudio.ctx.state !== 'running') BrackleAudio.listen(true);
      }, 500);
    },

    // A running context costs its audio thread's time even when silent.
    idleLater: function() {
      clearTimeout(BrackleAudio.idleTimer);
      BrackleAudio.idleTimer = setTimeout(function() {
        var ctx = BrackleAudio.ctx;
        var want = BrackleAudio.want && BrackleAudio.songs[BrackleAudio.want.url];
        if (!ctx || !BrackleAudio.owner() || BrackleAudio.effect || BrackleAudio.song || (want && !want.failed) ||
            ctx.state !== 'running') {
          return;
        }
        BrackleAudio.sleeping = true;
        var suspended = ctx.suspend();
        if (suspended && suspended.catch) suspended.catch(function() {});
      }, BrackleAudio.IDLE_MS);
    },

    // PCM WAVE, 8 or 16 bits, one or two channels, as the desktop's SDL reads them.
    readWave: function(bytes) {
      var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
      var tag = function(at) {
        return String.fromCharCode(bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]);
      };
      if (bytes.length < 12 || tag(0) !== 'RIFF' || tag(8) !== 'WAVE') return null;
      var format = null;
      for (var at = 12; at + 8 <= bytes.length;) {
        var length = Math.min(view.getUint32(at + 4, true), bytes.length - at - 8);
        if (tag(at) === 'fmt ' && length >= 16) {
          format = {
            pcm: view.getUint16(at + 8, true) === 1,
            channels: view.getUint16(at + 10, true),
            rate: view.getUint32(at + 12, true),
            bits: view.getUint16(at + 22, true)
          };
        } else if (tag(at) === 'data' && format) {
          if (!format.pcm || (format.bits !== 8 && format.bits !== 16) || format.channels < 1 ||
              format.channels > 2 || format.rate < 1000) {
            return null;
          }
          var size = format.bits / 8, frames = Math.floor(length / size / format.channels);
          if (!frames) return null;
          var channels = [];
          for (var c = 0; c < format.channels; ++c) {
            var samples = new Float32Array(frames);
            for (var i = 0; i < frames; ++i) {
              var o = at + 8 + (i * format.channels + c) * size;
              samples[i] = size === 1 ? (bytes[o] - 128) / 128 : view.getInt16(o, true) / 32768;
            }
            channels.push(samples);
          }
          return {rate: format.rate, channels: channels};
        }
        at += 8 + length + (length & 1);
      }
      return null;
    },

    // An AudioBuffer at the wave's own rate, or resampled to the context's where the browser
    // takes no buffer at so low a rate.
    waveBuffer: function(wave) {
      var ctx = BrackleAudio.ctx, frames = wave.channels[0].length, buffer;
      try {
        buffer = ctx.createBuffer(wave.channels.length, frames, wave.rate);
        wave.channels.forEach(function(samples, c) { buffer.getChannelData(c).set(samples); });
        return buffer;
      } catch (e) {
      }
      var ratio = wave.rate / ctx.sampleRate, length = Math.max(1, Math.floor(frames / ratio));
      buffer = ctx.createBuffer(wave.channels.length, length, ctx.sampleRate);
      wave.channels.forEach(function(samples, c) {
        var out = buffer.getChannelData(c);
        for (var i = 0; i < length; ++i) {
          var x = i * ratio, j = Math.floor(x), f = x - j;
          out[i] = samples[j] * (1 - f) + samples[Math.min(j + 1, frames - 1)] * f;
        }
      });
      return buffer;
    },

    // The effect's length in ms, 0 when it is not heard.
    playEffect: function(address, size) {
      BrackleAudio.stopEffect();
      var ctx = BrackleAudio.ctx;
      BrackleAudio.log('effect ' + address + ' ' + size);
      if (!(address in BrackleAudio.waves)) {
        var wave = BrackleAudio.readWave(HEAPU8.slice(address, address + size));
        if (!wave) BrackleAudio.complain('cannot read a sound effect');
        BrackleAudio.waves[address] = wave;
      }
      // Not yet allowed, or stopped by the browser: dropped, so that it does not play late.
      if (!ctx || !BrackleAudio.waves[address] ||
          (ctx.state !== 'running' && !BrackleAudio.sleeping && !BrackleAudio.resuming)) {
        return 0;
      }
      try {
        var buffer = BrackleAudio.buffers[address];
        if (!buffer) buffer = BrackleAudio.buffers[address] = BrackleAudio.waveBuffer(BrackleAudio.waves[address]);
        var node = ctx.createBufferSource();
        node.buffer = buffer;
        node.connect(ctx.destination);
        BrackleAudio.wake();
        node.onended = function() {
          if (BrackleAudio.effect && BrackleAudio.effect.node === node) {
            BrackleAudio.effect = null;
            BrackleAudio.idleLater();
          }
        };
        node.start(0);
        BrackleAudio.effect = {node: node};
        return Math.ceil(buffer.duration * 1000);
      } catch (e) {
        BrackleAudio.complain('cannot play a sound effect (' + e + ')');
        return 0;
      }
    },

    stopEffect: function() {
      var effect = BrackleAudio.effect;
      if (!effect) return;
      BrackleAudio.effect = null;
      effect.node.onended = null;
      try {
        effect.node.stop();
      } catch (e) {
      }
      BrackleAudio.idleLater();
    },

    // Fetching needs no gesture: the song's bytes are there by the time the player clicks.
    loadSong: function(url) {
      if (BrackleAudio.absent) return;
      var entry = BrackleAudio.songs[url];
      if (!entry) entry = BrackleAudio.songs[url] = {};
      if (entry.bytes || entry.buffer || entry.fetching || entry.failed) return;
      entry.fetching = true;
      fetch(url)
          .then(function(response) {
            if (!response.ok) throw new Error('HTTP ' + response.status);
            return response.arrayBuffer();
          })
          .then(
              function(bytes) {
                entry.fetching = false;
                entry.bytes = bytes;
                BrackleAudio.log('fetched ' + url + ' ' + bytes.byteLength);
                BrackleAudio.startWanted();
              },
              function(e) {
                entry.fetching = false;
                entry.failed = true;
                BrackleAudio.complain('cannot fetch the song ' + url + ' (' + e + ')');
                BrackleAudio.idleLater();
              });
    },

    // Decodes the song the game wants; a song the game has left keeps only its bytes.
    decodeSong: function(url) {
      var entry = BrackleAudio.songs[url], ctx = BrackleAudio.ctx;
      if (!entry.bytes || entry.decoding) return;
      entry.decoding = true;
      var done = function(buffer) {
        entry.decoding = false;
        entry.buffer = buffer;
        BrackleAudio.log('decoded ' + url + ' ' + buffer.duration.toFixed(3) + ' s');
        BrackleAudio.startWanted();
      };
      var failed = function(e) {
        if (!entry.decoding) return;
        entry.decoding = false;
        entry.failed = true;
        entry.bytes = null;
        BrackleAudio.complain('cannot decode the song ' + url + ' (' + e + ')');
        BrackleAudio.idleLater();
      };
      try {
        // Decoding takes the bytes it is given: keep ours for a later decode.
        var decoding = ctx.decodeAudioData(entry.bytes.slice(0), done, failed);
        if (decoding && decoding.catch) decoding.catch(failed);
      } catch (e) {
        failed(e);
      }
    },

    // Starts the wanted song once the context runs and the song is decoded.
    startWanted: function() {
      var want = BrackleAudio.want, ctx = BrackleAudio.ctx;
      var entry = want && BrackleAudio.songs[want.url];
      if (!entry || entry.failed || BrackleAudio.song || !ctx) return;
      if (ctx.state !== 'running') {
        if (BrackleAudio.sleeping) BrackleAudio.wake();
        return;
      }
      if (!entry.buffer) {
        if (entry.bytes) BrackleAudio.decodeSong(want.url);
        else BrackleAudio.loadSong(want.url);
        return;
      }
      for (var url in BrackleAudio.songs) {
        if (url !== want.url) BrackleAudio.songs[url].buffer = null;
      }
      try {
        var node = ctx.createBufferSource();
        node.buffer = entry.buffer;
        node.connect(ctx.destination);
        var song = {node: node, url: want.url, play: want.play};
        node.onended = function() {
          if (BrackleAudio.song !== song) return;
          BrackleAudio.song = null;
          BrackleAudio.want = null;
          BrackleAudio.log('song end ' + song.play);
          BrackleAudio.idleLater();
          if (BrackleAudio.ended) BrackleAudio.ended(song.play);
        };
        BrackleAudio.wake();
        node.start(0);
        BrackleAudio.song = song;
        BrackleAudio.log('song start ' + want.url + ' ' + want.play);
      } catch (e) {
        BrackleAudio.complain('cannot play the song ' + want.url + ' (' + e + ')');
      }
    },

    playSong: function(url, play) {
      BrackleAudio.stopSong();
      BrackleAudio.log('song ' + url + ' ' + play);
      BrackleAudio.want = {url: url, play: play};
      BrackleAudio.loadSong(url);
      BrackleAudio.startWanted();
    },

    stopSong: function() {
      var song = BrackleAudio.song;
      if (BrackleAudio.want) BrackleAudio.log('song stop');
      BrackleAudio.want = null;
      BrackleAudio.song = null;
      if (!song) return;
      song.node.onended = null;
      try {
        song.node.stop();
      } catch (e) {
      }
      BrackleAudio.idleLater();
    }
  },

  brackle_audio_init: function() {
    BrackleAudio.init();
  },
  brackle_audio_play_effect: function(wave, bytes) {
    BrackleAudio.init();
    return BrackleAudio.playEffect(wave >>> 0, bytes >>> 0);
  },
  brackle_audio_effect_playing: function() {
    return BrackleAudio.effect ? 1 : 0;
  },
  brackle_audio_stop_effect: function() {
    BrackleAudio.stopEffect();
  },
  brackle_audio_load_song: function(url) {
    BrackleAudio.init();
    BrackleAudio.loadSong(UTF8ToString(url));
  },
  brackle_audio_play_song: function(url, play) {
    BrackleAudio.init();
    BrackleAudio.playSong(UTF8ToString(url), play >>> 0);
  },
  brackle_audio_stop_song: function() {
    BrackleAudio.stopSong();
  }
};

autoAddDeps(LibraryBrackleAudio, '$BrackleAudio');
mergeInto(LibraryManager.library, LibraryBrackleAudio);
