// The browser's side of CacheFolder (CacheFolder.h): a folder of the in-memory file system
// whose files are kept in the page's IndexedDB. Runs before the program, so the stored
// files are read while the program downloads and compiles. The database holds two stores
// keyed by the file's path under the folder: "files" (its bytes) and "used" (when it was
// last used, as the file's modification time says). Writes go through a worker of their
// own: storing a value costs its writer some 20 us a kilobyte, which a frame cannot spare.
// No destructuring here: the build's minifier turns `for (const [a, b] of map)` into
// broken code.
Module["sidestrikeCacheFolder"] = (function () {
  // Opens the database, made when missing. The worker runs this function's own text.
  function openCacheDatabase(done, fail) {
    let open;
    try {
      open = indexedDB.open("sidestrike-cache", 1);
    } catch (error) {
      fail(error);  // no IndexedDB (some private windows)
      return;
    }
    open.onupgradeneeded = function () {
      const db = open.result;
      if (!db.objectStoreNames.contains("files")) db.createObjectStore("files");
      if (!db.objectStoreNames.contains("used")) db.createObjectStore("used");
    };
    open.onerror = function () {
      fail(open.error);
    };
    open.onsuccess = function () {
      done(open.result);
    };
  }

  // Carries out one job, { removes: [name], touches: [{ name, at }], writes: [{ name,
  // bytes, used }] }, in one transaction; calls back with null or what went wrong.
  function writeCacheJob(db, job, finished) {
    let tx;
    try {
      tx = db.transaction(["files", "used"], "readwrite");
    } catch (error) {
      finished(String(error));
      return;
    }
    const files = tx.objectStore("files");
    const used = tx.objectStore("used");
    job.removes.forEach(function (name) {
      files.delete(name);
      used.delete(name);
    });
    job.touches.forEach(function (touch) {
      used.put(touch.at, touch.name);
    });
    job.writes.forEach(function (write) {
      files.put(write.bytes, write.name);
      used.put(write.used, write.name);
    });
    tx.oncomplete = function () {
      finished(null);
    };
    tx.onabort = function () {
      finished(String(tx.error));
    };
  }

  // The worker: jobs in, one answer (null or what went wrong) out for each, in turn.
  function cacheWriterMain() {
    let db = null;
    const jobs = [];
    let busy = false;
    const next = function () {
      if (busy || !jobs.length) return;
      busy = true;
      const job = jobs.shift();
      const answer = function (error) {
        busy = false;
        postMessage(error);
        next();
      };
      if (db) {
        writeCacheJob(db, job, answer);
        return;
      }
      openCacheDatabase(function (opened) {
        db = opened;
        // A newer page wants the database changed: this one lets it, and opens it again.
        db.onversionchange = function () {
          db.close();
          db = null;
        };
        writeCacheJob(db, job, answer);
      }, function (error) {
        answer(String(error));
      });
    };
    onmessage = function (event) {
      jobs.push(event.data);
      next();
    };
  }

  // Answers jobs posted to it: a worker where the page may start one, else this thread.
  function startWriter() {
    try {
      const source = openCacheDatabase + "\n" + writeCacheJob + "\n(" + cacheWriterMain + ")();";
      const url = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
      const worker = new Worker(url);
      let waiting = null;
      const answered = function (error) {
        const answer = waiting;
        waiting = null;
        if (answer) answer(error);
      };
      worker.onmessage = function (event) {
        answered(event.data);
      };
      // A page whose rules start no worker from a blob: nothing is kept, once said.
      worker.onerror = function (event) {
        answered("its writer stopped: " + (event.message || "no worker"));
      };
      return {
        post: function (job, answer) {
          waiting = answer;
          worker.postMessage(job, job.writes.map(function (write) {
            return write.bytes.buffer;
          }));
        },
      };
    } catch (error) {
      let db = null;
      return {
        post: function (job, answer) {
          if (db) {
            writeCacheJob(db, job, answer);
            return;
          }
          openCacheDatabase(function (opened) {
            db = opened;
            writeCacheJob(db, job, answer);
          }, function (why) {
            answer(String(why));
          });
        },
      };
    }
  }

  // Resolves to { got } with everything stored, or to { error }.
  const reading = new Promise(function (done) {
    openCacheDatabase(function (db) {
      const got = {};
      let tx;
      try {
        tx = db.transaction(["files", "used"], "readonly");
      } catch (error) {
        db.close();
        done({ error: error });
        return;
      }
      const ask = function (store, how, into) {
        tx.objectStore(store)[how]().onsuccess = function (event) {
          got[into] = event.target.result;
        };
      };
      ask("files", "getAllKeys", "fileKeys");
      ask("files", "getAll", "fileValues");
      ask("used", "getAllKeys", "usedKeys");
      ask("used", "getAll", "usedValues");
      // Writes go through the writer's own connection.
      tx.oncomplete = function () {
        db.close();
        done({ got: got });
      };
      tx.onabort = function () {
        db.close();
        done({ error: tx.error });
      };
    }, function (error) {
      done({ error: error });
    });
  });

  // Mounts the folder `root`, its files under each first-level folder kept within that
  // folder's cap in bytes (`caps`, by name; files elsewhere are let go). Returns the state
  // the page and the program look at: ready, counts (read, written, removed, by that
  // folder), writtenNames, slowestStepMs (the longest a frame spent writing back),
  // settled(), step(budgetBytes).
  function mount(root, caps, lookEveryMs) {
    const state = {
      ready: false, writer: null, writing: false, again: false, pending: null,
      lookedAt: -Infinity, reported: false, known: new Map(),
      counts: { read: {}, written: {}, removed: {} }, writtenNames: [], slowestStepMs: 0,
    };
    const topOf = function (name) {
      return String(name).split("/")[0];
    };
    const count = function (kind, name) {
      const top = topOf(name);
      state.counts[kind][top] = (state.counts[kind][top] || 0) + 1;
    };
    const full = function (name) {
      return root + "/" + name;
    };
    // Only names like the program's own: an entry can put no file outside the folder.
    const plain = function (c) {
      return (c >= "a" && c <= "z") || (c >= "A" && c <= "Z") || (c >= "0" && c <= "9") ||
             c === "_" || c === "." || c === "-";
    };
    const fair = function (name) {
      return typeof name === "string" && name.split("/").every(function (part) {
        return part !== "" && part !== "." && part !== ".." && Array.from(part).every(plain);
      });
    };
    const report = function (what) {
      if (state.reported) return;
      state.reported = true;
      err("storage: cannot keep " + root + " in the browser: " + what);
    };
    const stampOf = function (stat) {
      return { ino: stat.ino, size: stat.size, used: stat.mtime.getTime() };
    };

    // What changed in the folder since it was last written back.
    const look = function () {
      const seen = new Map();
      const walk = function (dir, prefix) {
        let names = [];
        try {
          names = FS.readdir(dir);
        } catch (error) {
          return;
        }
        names.forEach(function (name) {
          if (name === "." || name === "..") return;
          let stat;
          try {
            stat = FS.stat(dir + "/" + name);
          } catch (error) {
            return;
          }
          if (FS.isDir(stat.mode)) {
            walk(dir + "/" + name, prefix + name + "/");
          } else if (!name.endsWith(".part")) {  // being written
            seen.set(prefix + name, stampOf(stat));
          }
        });
      };
      walk(root, "");
      const change = { writes: [], touches: [], removes: [] };
      seen.forEach(function (now, name) {
        const before = state.known.get(name);
        // A file is written anew under a name of its own and renamed into place.
        if (!before || before.ino !== now.ino || before.size !== now.size) {
          change.writes.push(name);
        } else if (before.used !== now.used) {
          change.touches.push({ name: name, at: now.used });
        }
      });
      state.known.forEach(function (stamp, name) {
        if (!seen.has(name)) change.removes.push(name);
      });
      return change;
    };
    const nothingIn = function (change) {
      return !change || (!change.writes.length && !change.touches.length && !change.removes.length);
    };
    state.settled = function () {
      return state.ready && !state.writing && (!state.writer || nothingIn(look()));
    };

    // Hands the writer up to `budget` bytes of files (at least one) with every removal and
    // use, as one job; one job at a time. The folder is looked at again every
    // `lookEveryMs`, or at once for a budget without end.
    state.step = function (budget) {
      const all = budget === Infinity;
      if (!state.writer) return;
      if (state.writing) {
        if (all) state.again = true;
        return;
      }
      const now = performance.now();
      if (all || nothingIn(state.pending)) {
        if (!all && now - state.lookedAt < lookEveryMs) return;
        state.lookedAt = now;
        state.pending = look();
        // Looking takes a few milliseconds with a few hundred files: enough for one frame.
        if (!all) {
          state.slowestStepMs = Math.max(state.slowestStepMs, performance.now() - now);
          return;
        }
      }
      const change = state.pending;
      if (nothingIn(change)) return;
      const job = { removes: change.removes.splice(0), touches: change.touches.splice(0), writes: [] };
      const stamps = [];
      let bytes = 0;
      while (change.writes.length && (bytes === 0 || bytes < budget)) {
        const name = change.writes.shift();
        let stamp;
        let data;
        try {
          stamp = stampOf(FS.stat(full(name)));
          data = FS.readFile(full(name));  // a copy of its own, handed to the writer
        } catch (error) {
          continue;  // gone since: the next look finds it removed
        }
        bytes += data.length;
        job.writes.push({ name: name, bytes: data, used: stamp.used });
        stamps.push(stamp);
      }
      state.writing = true;
      state.writer.post(job, function (error) {
        // What could not be kept is not tried again on every frame.
        if (error) report(error);
        job.removes.forEach(function (name) {
          state.known.delete(name);
          if (!error) count("removed", name);
        });
        job.touches.forEach(function (touch) {
          const known = state.known.get(touch.name);
          if (known) known.used = touch.at;
        });
        job.writes.forEach(function (write, i) {
          state.known.set(write.name, stamps[i]);
          if (error) return;
          count("written", write.name);
          state.writtenNames.push(write.name);
        });
        state.writing = false;
        if (state.again) {
          state.again = false;
          state.step(Infinity);
        }
      });
      state.slowestStepMs = Math.max(state.slowestStepMs, performance.now() - now);
    };

    // Puts the stored files in the folder, in each first-level folder the most recently
    // used first while they fit its cap, and lets the others go.
    const restore = function (got) {
      const usedAt = new Map();
      (got.usedKeys || []).forEach(function (name, i) {
        usedAt.set(name, Number(got.usedValues[i]) || 0);
      });
      const fileNames = got.fileKeys || [];
      const entries = fileNames.map(function (name, i) {
        return { name: name, data: got.fileValues[i], used: usedAt.get(name) || 0 };
      });
      entries.sort(function (a, b) {
        return b.used - a.used;
      });
      const letGo = [];
      const total = {};
      entries.forEach(function (entry) {
        const top = topOf(entry.name);
        const room = (caps[top] || 0) - (total[top] || 0);
        if (!fair(entry.name) || !(entry.data instanceof Uint8Array) || entry.data.length > room) {
          letGo.push(entry.name);
          return;
        }
        const file = full(entry.name);
        try {
          FS.mkdirTree(file.substring(0, file.lastIndexOf("/")));
          // The folder holds the stored bytes themselves, not a copy.
          FS.writeFile(file, entry.data, { canOwn: true });
          FS.utime(file, entry.used, entry.used);
          state.known.set(entry.name, stampOf(FS.stat(file)));
          total[top] = (total[top] || 0) + entry.data.length;
          count("read", entry.name);
        } catch (error) {
          letGo.push(entry.name);
        }
      });
      const files = new Set(fileNames);
      usedAt.forEach(function (at, name) {
        if (!files.has(name)) letGo.push(name);
      });
      if (!letGo.length) return;
      state.writing = true;
      state.writer.post({ removes: letGo, touches: [], writes: [] }, function (error) {
        if (error) report(error);
        letGo.forEach(function (name) {
          if (!error && files.has(name)) count("removed", name);
        });
        state.writing = false;
      });
    };

    FS.mkdirTree(root);
    reading.then(function (result) {
      if (result.error) {
        report(result.error);
      } else {
        state.writer = startWriter();
        restore(result.got);
      }
      state.ready = true;
    });
    return state;
  }

  return { mount: mount };
})();
