// The page's sound, for web_audio.cpp: effects through the Web Audio API, each file decoded the
// first time the game asks for it, music streamed by an audio element from the packed file.
// Browsers let a page make sound only from the user's own action, and on a touch screen that is
// the finger's lift (touchend), not its landing: every lift, release, click and key tries again
// until the context runs and the music's play() has gone through. Effects asked for before then
// are played once the context runs, if they are still within their first 0.3 s.
mergeInto(LibraryManager.library, {
  $Sound: {
    ctx: null,
    unlocked: false,  // the context has run: the browser let the page make sound
    musicStarting: false,  // a play() of the music is under way
    devicePaused: false,
    buffers: {},   // file -> AudioBuffer, or null while decoding or when it cannot be decoded
    voices: {},    // effect id -> voice
    effectsVolume: 1,
    music: null,   // the audio element
    musicUrl: null,
    musicWanted: false,
    musicVolume: 1,
    muted: false,
    log: [],       // what was started, for the browser test: [seconds, what]

    now: function() { return Sound.ctx ? Sound.ctx.currentTime : 0; },
    // Wall seconds: the context's clock stands still until it runs.
    wall: function() { return performance.now() / 1000; },
    running: function() { return !!Sound.ctx && Sound.ctx.state == 'running'; },
    note: function(what) {
      if (Sound.log.length < 10000) Sound.log.push([performance.now() / 1000, what]);
    },
    bytesOf: function(file) {
      try { return FS.readFile(file); } catch (e) { return null; }
    },
    decode: function(file) {
      if (file in Sound.buffers || !Sound.ctx) return;
      Sound.buffers[file] = null;
      var bytes = Sound.bytesOf(file);
      if (!bytes || bytes.length == 0) return;
      var copy = bytes.slice().buffer;
      try {
        Sound.ctx.decodeAudioData(copy, function(buffer) {
          Sound.buffers[file] = buffer;
          for (var id in Sound.voices) {
            var v = Sound.voices[id];
            if (v.file == file && !v.source) Sound.start(v, 0);
          }
        }, function() {});
      } catch (e) {}
    },
    // Starts (or restarts, after a pause) a voice's sound from offset seconds.
    start: function(v, offset) {
      var buffer = Sound.buffers[v.file];
      if (!buffer || v.paused || !Sound.running()) return;
      if (!v.loop && offset == 0 && Sound.wall() - v.asked > 0.3) {
        delete Sound.voices[v.id];  // decoded too late to be heard as the game meant
        return;
      }
      var source = Sound.ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = v.loop;
      source.playbackRate.value = v.pitch;
      source.connect(v.input);
      source.onended = function() {
        if (v.source === source && !v.loop) delete Sound.voices[v.id];
      };
      source.start(0, offset % buffer.duration);
      if (offset == 0) Sound.note('effect ' + v.file.replace(/^\/assets\//, ''));
      v.source = source;
      v.startedAt = Sound.now() - offset / v.pitch;
    },
    halt: function(v) {
      if (!v.source) return;
      var source = v.source;
      v.source = null;
      try { source.stop(); } catch (e) {}
      source.disconnect();
    },
    // Called on every touch, click and key: asks again for whatever the browser refused.
    unlock: function() {
      if (!Sound.ctx || Sound.devicePaused) return;
      if (Sound.ctx.state != 'running') {
        var p = Sound.ctx.resume();
        if (p && p.catch) p.catch(function() {});
      }
      Sound.playMusicElement();
    },
    // The context runs: the effects asked for while it could not are played now, if still in time.
    contextRunning: function() {
      if (!Sound.running()) return;
      if (!Sound.unlocked) Sound.note('unlocked');
      Sound.unlocked = true;
      for (var id in Sound.voices) {
        var v = Sound.voices[id];
        if (!v.source && !v.paused) Sound.start(v, 0);
      }
    },
    // Effects that never started and are past their moment are forgotten.
    forgetLate: function() {
      var now = Sound.wall();
      for (var id in Sound.voices) {
        var v = Sound.voices[id];
        if (!v.source && !v.paused && !v.loop && now - v.asked > 0.3) {
          v.gain.disconnect();
          delete Sound.voices[id];
        }
      }
    },
    // Whether the browser would let the music start now: from the user's action, or once there
    // has been one (a play() tried and refused before then would still be under way at the lift).
    mayStart: function() {
      var a = navigator.userActivation;
      return !a || a.isActive || a.hasBeenActive;
    },
    playMusicElement: function() {
      var music = Sound.music;
      if (!music || !Sound.musicWanted || Sound.devicePaused || Sound.musicStarting) return;
      // Playing already, or a tune that has played to its end (it is not started again).
      if (!music.paused || music.ended || !Sound.mayStart()) return;
      Sound.musicStarting = true;
      var done = function(ok) {
        if (Sound.music !== music) return;
        Sound.musicStarting = false;
        if (ok) Sound.note('music');
        // Paused or stopped while play() was under way: it holds.
        if (ok && (Sound.devicePaused || !Sound.musicWanted)) music.pause();
      };
      var p;
      try { p = music.play(); } catch (e) { done(false); return; }
      if (p && p.then) p.then(function() { done(true); }, function() { done(false); });
      else done(!music.paused);
    },
  },

  web_sound_init__deps: ['$Sound', 'web_sound_stop_all', 'web_sound_stop_music'],
  web_sound_init: function(muted) {
    Sound.muted = !!muted;
    if (Sound.ctx !== null) {
      // The game starts again in the same page (play again): the same context, which the
      // browser has already let run, and nothing of the last game's sound.
      _web_sound_stop_all();
      _web_sound_stop_music();
      Sound.devicePaused = false;
      Sound.unlock();
      return;
    }
    var AC = window.AudioContext || window.webkitAudioContext;
    Sound.ctx = false;
    if (AC) {
      try { Sound.ctx = new AC(); } catch (e) { Sound.ctx = false; }
    }
    var unlock = function() { Sound.unlock(); };
    // The lift of a finger (touchend, pointerup) is what a touch screen counts as the user's
    // action; the landings are tried too, for the mouse and for browsers that count them.
    ['touchstart', 'touchend', 'pointerdown', 'pointerup', 'mousedown', 'mouseup', 'click',
     'keydown', 'keyup'].forEach(function(name) {
      document.addEventListener(name, unlock, true);
    });
    if (Sound.ctx) {
      Sound.ctx.addEventListener('statechange', Sound.contextRunning);
      Sound.contextRunning();
    }
    window.quillopaSound = Sound;
  },

  web_sound_play_music__deps: ['$Sound'],
  web_sound_play_music: function(fileName, loop) {
    var file = UTF8ToString(fileName);
    if (Sound.music) Sound.music.pause();
    if (Sound.musicUrl) URL.revokeObjectURL(Sound.musicUrl);
    Sound.music = null;
    Sound.musicUrl = null;
    Sound.musicWanted = false;
    Sound.musicStarting = false;
    var bytes = Sound.bytesOf(file);
    if (!bytes || bytes.length == 0) return 0;
    Sound.musicUrl = URL.createObjectURL(new Blob([bytes], {type: 'audio/mpeg'}));
    var music = new Audio();
    music.src = Sound.musicUrl;
    music.loop = !!loop;
    music.volume = Sound.muted ? 0 : Sound.musicVolume;
    Sound.music = music;
    Sound.musicWanted = true;
    Sound.playMusicElement();
    return 1;
  },

  web_sound_stop_music__deps: ['$Sound'],
  web_sound_stop_music: function() {
    if (Sound.music) Sound.music.pause();
    Sound.musicWanted = false;
  },

  web_sound_music_ended__deps: ['$Sound'],
  web_sound_music_ended: function() {
    return Sound.music && Sound.music.ended ? 1 : 0;
  },

  web_sound_set_music_volume__deps: ['$Sound'],
  web_sound_set_music_volume: function(volume) {
    Sound.musicVolume = volume;
    if (Sound.music) Sound.music.volume = Sound.muted ? 0 : volume;
  },

  web_sound_set_effects_volume__deps: ['$Sound'],
  web_sound_set_effects_volume: function(volume) {
    Sound.effectsVolume = volume;
    for (var id in Sound.voices) {
      var v = Sound.voices[id];
      v.gain.gain.value = Sound.muted ? 0 : volume * v.ownGain;
    }
  },

  web_sound_play_effect__deps: ['$Sound'],
  web_sound_play_effect: function(id, fileName, loop, pitch, pan, gain) {
    var file = UTF8ToString(fileName);
    if (!Sound.ctx) return;
    Sound.forgetLate();
    if (Object.keys(Sound.voices).length >= 32) return;  // no runaway of sounds
    Sound.decode(file);
    var g = Sound.ctx.createGain();
    g.gain.value = Sound.muted ? 0 : Sound.effectsVolume * gain;
    var input = g;
    if (pan != 0 && Sound.ctx.createStereoPanner) {
      var panner = Sound.ctx.createStereoPanner();
      panner.pan.value = Math.max(-1, Math.min(1, pan));
      panner.connect(g);
      input = panner;
    }
    g.connect(Sound.ctx.destination);
    var v = {id: id, file: file, loop: !!loop, pitch: pitch > 0 ? pitch : 1, ownGain: gain,
             gain: g, input: input, source: null, paused: false, offset: 0,
             asked: Sound.wall(), startedAt: 0};
    Sound.voices[id] = v;
    Sound.start(v, 0);
  },

  web_sound_pause_effect__deps: ['$Sound'],
  web_sound_pause_effect: function(id) {
    var v = Sound.voices[id];
    if (!v || v.paused) return;
    if (v.source) v.offset = (Sound.now() - v.startedAt) * v.pitch;
    Sound.halt(v);
    v.paused = true;
  },

  web_sound_resume_effect__deps: ['$Sound'],
  web_sound_resume_effect: function(id) {
    var v = Sound.voices[id];
    if (!v || !v.paused) return;
    v.paused = false;
    Sound.start(v, v.offset);
  },

  web_sound_stop_effect__deps: ['$Sound'],
  web_sound_stop_effect: function(id) {
    var v = Sound.voices[id];
    if (!v) return;
    Sound.halt(v);
    v.gain.disconnect();
    delete Sound.voices[id];
  },

  web_sound_stop_all__deps: ['$Sound'],
  web_sound_stop_all: function() {
    for (var id in Sound.voices) {
      Sound.halt(Sound.voices[id]);
      Sound.voices[id].gain.disconnect();
    }
    Sound.voices = {};
  },

  // The page goes to the background: everything is held where it is, and goes on when it is back.
  web_sound_pause_device__deps: ['$Sound'],
  web_sound_pause_device: function() {
    if (Sound.devicePaused) return;
    Sound.devicePaused = true;
    if (Sound.ctx) Sound.ctx.suspend();
    if (Sound.music) Sound.music.pause();
  },

  web_sound_resume_device__deps: ['$Sound'],
  web_sound_resume_device: function() {
    if (!Sound.devicePaused) return;
    Sound.devicePaused = false;
    // Resumed only where the browser lets it (it has run before, or this is the user's action);
    // otherwise the next touch does it.
    if (Sound.ctx && Sound.unlocked) {
      var p = Sound.ctx.resume();
      if (p && p.catch) p.catch(function() {});
    }
    Sound.playMusicElement();
  },
});
