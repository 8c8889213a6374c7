// The page's side of the game (part of farm.js, run before the program): its arguments, the canvas,
// the loading screen until the first frame, the saves on IndexedDB, the page being hidden, audio
// on the first tap, and the page's one message line.
(function () {
  var dataDir = '/farm';
  // The page starts the game as `farm play` on its data folder unless the page gives other arguments.
  // The address may add a few of play's switches: farm.html?autoplay&dev&stats.
  if (!Module['arguments']) {
    var args = ['play', '--data-dir', dataDir];
    var query = new URLSearchParams(location.search);
    ['autoplay', 'dev', 'stats'].forEach(function (flag) {
      if (query.has(flag)) args.push('--' + flag);
    });
    Module['arguments'] = args;
  }
  Module['canvas'] = document.getElementById('canvas');

  function show(text) {
    if (typeof farmShowMessage === 'function') farmShowMessage(text);
  }
  Module['print'] = function (text) { console.log(text); };
  // The program's failures are one line starting "error: ": the player sees them on the page too.
  Module['printErr'] = function (text) {
    console.error(text);
    if (/^error: /.test(text)) show('Error: ' + text.slice(7));
  };

  // The download's progress on the loading screen's bar, until the game draws its own.
  var fill = document.querySelector('#loading .fill');
  Module['setStatus'] = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m && fill) fill.style.width = Math.min(100, (100 * Number(m[1])) / Math.max(1, Number(m[2]))) + '%';
  };
  Module['farmFirstFrame'] = function () {
    // Milliseconds from the navigation to the game's first frame, for whoever measures the page.
    Module['farmFirstFrameMs'] = performance.now();
    var loading = document.getElementById('loading');
    if (loading) loading.remove();
  };

  // Saves. The data folder is IDBFS: files in memory, copied to IndexedDB when the game saves.
  // If the browser keeps no storage for the page (private browsing, refused), the game plays on
  // without keeping anything, and says so once; a copy that fails (storage full) leaves what the
  // browser kept before whole (one IndexedDB transaction) and says so.
  var storage = { loaded: false, syncing: false, again: false, full: false };
  function storageProblem(err) {
    var name = (err && err.name) || '';
    if (name === 'QuotaExceededError' || /quota|full/i.test(String(err))) {
      storage.full = true;
      show("The browser's storage for this game is full: the latest progress could not be kept (what was " +
           'kept before is still there). Free some space and the next save keeps it.');
    } else {
      show('The browser did not keep the latest save (' + (name || String(err)) + '). The game plays on; ' +
           'the next save tries again.');
    }
  }
  // IDBFS waits for its transaction's "complete" or "error", but a transaction the browser aborts
  // (storage full: QuotaExceededError) fires "abort" only, and the copy would never end: the
  // database's transactions tell an abort to the copy under way.
  var copyEnded = null;
  var lastTransaction = null;
  function watchAborts() {
    var getDB = IDBFS.getDB;
    IDBFS.getDB = function (name, callback) {
      getDB(name, function (err, db) {
        if (db && !db.farmWatched) {
          db.farmWatched = true;
          var transaction = db.transaction;
          db.transaction = function () {
            var t = transaction.apply(db, arguments);
            lastTransaction = t;
            t.addEventListener('abort', function () {
              if (copyEnded) copyEnded(t.error || new Error('the browser aborted the copy'));
            });
            return t;
          };
        }
        callback(err, db);
      });
    };
  }
  // What IndexedDB holds (path -> timestamp), known after the read-in and after every copy that
  // ended well; unknown after a failed one, when a full copy (which reads IndexedDB first) is made.
  var known = null;
  function localSet() {
    var set = null;
    IDBFS.getLocalSet({ mountpoint: dataDir }, function (err, s) { if (!err) set = s; });  // synchronous
    return set;
  }
  // Copies the folder's changes. With IndexedDB's contents known, the one write transaction is made
  // at once, in this call: a page being left (pagehide) gets it queued before it goes, and it takes
  // one round trip instead of two.
  function copy(done) {
    var db = IDBFS.dbs[dataDir];
    var local = localSet();
    var ended = function (err) {
      known = err || !local ? null : local.entries;
      done(err);
    };
    if (known && db && local) {
      lastTransaction = null;
      IDBFS.reconcile(local, { type: 'remote', db: db, entries: known }, ended);
      // Every write is asked for by now: commit without waiting for this page's next turn, which
      // a page being left may not get.
      if (lastTransaction && lastTransaction.commit) {
        try {
          lastTransaction.commit();
        } catch (e) {
          // already finished (nothing to write)
        }
      }
    } else {
      FS.syncfs(false, ended);
    }
  }
  Module['farmFlushSaves'] = function () {
    // Never copy over what the browser holds when it could not be read in: that would wipe it.
    if (!storage.loaded) return;
    if (storage.syncing) {
      storage.again = true;
      return;
    }
    storage.syncing = true;
    var ended = false;
    copyEnded = function (err) {
      if (ended) return;
      ended = true;
      copyEnded = null;
      storage.syncing = false;
      if (err) storageProblem(err);
      else if (storage.full) {
        storage.full = false;
        document.getElementById('message').hidden = true;
      }
      if (storage.again) {
        storage.again = false;
        Module['farmFlushSaves']();
      }
    };
    copy(copyEnded);
  };
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(dataDir);
    var refused = 'This browser keeps no saves for this page (private browsing, or storage turned off): ' +
                  'the game plays, but its progress is lost when the page closes.';
    // Without IndexedDB at all IDBFS would abort the program: the folder stays in memory only.
    var idb = null;
    try { idb = window.indexedDB; } catch (e) {}
    if (!idb) {
      show(refused);
      return;
    }
    watchAborts();
    FS.mount(IDBFS, {}, dataDir);
    // The saved files are read in before the game starts.
    addRunDependency('farm-saves');
    FS.syncfs(true, function (err) {
      if (err) {
        show(refused);
        console.error('farm: the saves could not be read from IndexedDB:', err);
      } else {
        storage.loaded = true;
        var local = localSet();
        known = local && local.entries;
      }
      removeRunDependency('farm-saves');
    });
    // Ask that the browser not evict the saves under pressure; it may say no, and that is all.
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(function (kept) {
        if (!kept) console.log('farm: the browser may clear the saves under storage pressure (not persistent)');
      }, function () {});
    }
  });

  // The page hidden (another tab, the home screen, the phone locked) is the window losing its
  // focus: the game saves at once and the save goes to IndexedDB, while the page still runs.
  function hidden() {
    if (Module['calledRun'] && Module['_farm_page_hidden']) Module['_farm_page_hidden']();
    Module['farmFlushSaves']();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
    else if (Module['calledRun'] && Module['_farm_page_shown']) Module['_farm_page_shown']();
  });
  window.addEventListener('pagehide', hidden);

  // Browsers start audio only after a tap: the first one (and any later, should it be suspended
  // again) resumes SDL's audio context.
  function resumeAudio() {
    var ctx = Module['SDL2'] && Module['SDL2'].audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeAudio, { capture: true, passive: true });
  });
})();
