// The page's sound, for web_audio.cpp: effects through the Web Audio API from pictures of sound
// decoded once, music streamed by an audio element from the packed file. Browsers let a page
// make sound only after a touch, a click or a key: until then effects are dropped and the music
// waits, and the first such event starts both.
mergeInto(LibraryManager.library, {
  $Sound: {
    ctx: null,
    unlocked: false,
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
      if (!buffer || v.paused) return;
      if (!v.loop && offset == 0 && Sound.now() - v.asked > 0.3) {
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
    unlock: function() {
      if (Sound.unlocked || !Sound.ctx) return;
      Sound.unlocked = true;
      Sound.ctx.resume();
      Sound.note('unlocked');
      if (Sound.musicWanted && !Sound.devicePaused) Sound.playMusicElement();
    },
    playMusicElement: function() {
      if (!Sound.music || !Sound.unlocked) return;
      var p = Sound.music.play();
      if (p && p.catch) p.catch(function() {});
      Sound.note('music');
    },
  },

  web_sound_init__deps: ['$Sound'],
  web_sound_init: function(muted) {
    Sound.muted = !!muted;
    var AC = window.AudioContext || window.webkitAudioContext;
    if (AC) {
      try { Sound.ctx = new AC(); } catch (e) { Sound.ctx = null; }
    }
    var unlock = function() { Sound.unlock(); };
    ['touchstart', 'touchend', 'mousedown', 'keydown', 'pointerdown'].forEach(function(name) {
      document.addEventListener(name, unlock, true);
    });
    window.quillopaSound = Sound;
    // Every sound of the game is decoded at once, before the game asks for it.
    if (Sound.ctx) {
      try {
        FS.readdir('/assets').forEach(function(name) {
          if (/\.mp3$/i.test(name) && name != 'bg_music.mp3') Sound.decode('/assets/' + name);
        });
      } catch (e) {}
    }
  },

  web_sound_play_music__deps: ['$Sound'],
  web_sound_play_music: function(fileName, loop) {
    var file = UTF8ToString(fileName);
    if (Sound.music) Sound.music.pause();
    if (Sound.musicUrl) URL.revokeObjectURL(Sound.musicUrl);
    Sound.music = null;
    Sound.musicUrl = null;
    Sound.musicWanted = false;
    var bytes = Sound.bytesOf(file);
    if (!bytes || bytes.length == 0) return 0;
    Sound.musicUrl = URL.createObjectURL(new Blob([bytes], {type: 'audio/mpeg'}));
    var music = new Audio();
    music.src = Sound.musicUrl;
    music.loop = !!loop;
    music.volume = Sound.muted ? 0 : Sound.musicVolume;
    Sound.music = music;
    Sound.musicWanted = true;
    if (!Sound.devicePaused) Sound.playMusicElement();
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
    if (!Sound.ctx || !Sound.unlocked) return;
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
             asked: Sound.now(), startedAt: 0};
    Sound.voices[id] = v;
    Sound.note('effect ' + file.replace(/^\/assets\//, ''));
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
    if (Sound.ctx && Sound.unlocked) Sound.ctx.resume();
    if (Sound.musicWanted) Sound.playMusicElement();
  },
});
