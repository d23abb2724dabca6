#include "engine/backend/web/CacheFolder.h"

#include <emscripten.h>

namespace {

// The folder's state lives on Module.sidestrikeCache, where the page also reads how many
// files were read back, written back and let go, by the folder under the root they are in
// ("tiles", "sounds"), and whether everything is written back (settled). The database
// holds two stores keyed by the file's path under the root: "files" (its bytes) and
// "used" (when it was last used, as the file's modification time says). No destructuring
// here: the build's minifier turns `for (const [a, b] of map)` into broken code.
// clang-format off
EM_JS(void, sidestrikeMountCache, (const char* path, double capBytes, double lookEveryMs), {
  const root = UTF8ToString(path);
  const state = {
    ready: false, db: null, writing: false, again: false, pending: null, lookedAt: -Infinity,
    reported: false, known: new Map(), counts: { read: {}, written: {}, removed: {} },
  };
  Module["sidestrikeCache"] = state;
  const count = (kind, name) => {
    const top = name.split("/")[0];
    state.counts[kind][top] = (state.counts[kind][top] || 0) + 1;
  };
  const full = (name) => root + "/" + name;
  // Only names like the game's own: an entry can put no file outside the folder.
  const plain = (c) => (c >= "a" && c <= "z") || (c >= "A" && c <= "Z") || (c >= "0" && c <= "9") ||
                       c === "_" || c === "." || c === "-";
  const fair = (name) => typeof name === "string" && name.split("/").every(
      (part) => part !== "" && part !== "." && part !== ".." && Array.from(part).every(plain));
  const report = (what) => {
    if (state.reported) return;
    state.reported = true;
    err("storage: cannot keep " + root + " in the browser: " + what);
  };
  const stampOf = (stat) => ({ ino: stat.ino, size: stat.size, used: stat.mtime.getTime() });

  // What changed in the folder since it was last written back.
  const look = () => {
    const seen = new Map();
    const walk = (dir, prefix) => {
      let names = [];
      try { names = FS.readdir(dir); } catch (e) { return; }
      names.forEach((name) => {
        if (name === "." || name === "..") return;
        let stat;
        try { stat = FS.stat(dir + "/" + name); } catch (e) { return; }
        if (FS.isDir(stat.mode)) {
          walk(dir + "/" + name, prefix + name + "/");
        } else if (!name.endsWith(".part")) {
          seen.set(prefix + name, stampOf(stat));
        }
      });
    };
    walk(root, "");
    const change = { writes: [], touches: [], removes: [] };
    seen.forEach((now, name) => {
      const before = state.known.get(name);
      // A file is written anew under a name of its own and renamed into place.
      if (!before || before.ino !== now.ino || before.size !== now.size) {
        change.writes.push(name);
      } else if (before.used !== now.used) {
        change.touches.push({ name: name, at: now.used });
      }
    });
    state.known.forEach((stamp, name) => {
      if (!seen.has(name)) change.removes.push(name);
    });
    return change;
  };
  const nothingIn = (change) =>
      !change || (!change.writes.length && !change.touches.length && !change.removes.length);
  state.settled = () => state.ready && !state.writing && (!state.db || nothingIn(look()));

  // Writes back up to `budget` bytes of files (at least one) in one transaction, with every
  // removal and use; one transaction at a time.
  state.step = (budget) => {
    const all = budget === Infinity;
    if (!state.db) return;
    if (state.writing) {
      if (all) state.again = true;
      return;
    }
    const now = performance.now();
    if (all || nothingIn(state.pending)) {
      if (!all && now - state.lookedAt < lookEveryMs) return;
      state.lookedAt = now;
      state.pending = look();
    }
    const change = state.pending;
    if (nothingIn(change)) return;
    let tx;
    try {
      tx = state.db.transaction(["files", "used"], "readwrite");
    } catch (e) {
      report(e);
      state.db = null;
      return;
    }
    const files = tx.objectStore("files");
    const used = tx.objectStore("used");
    const done = [];
    change.removes.splice(0).forEach((name) => {
      files.delete(name);
      used.delete(name);
      done.push({ apply: () => state.known.delete(name), kind: "removed", name: name });
    });
    change.touches.splice(0).forEach((touch) => {
      used.put(touch.at, touch.name);
      done.push({ apply: () => { const known = state.known.get(touch.name); if (known) known.used = touch.at; } });
    });
    let bytes = 0;
    while (change.writes.length && (bytes === 0 || bytes < budget)) {
      const name = change.writes.shift();
      let stamp;
      let data;
      try {
        stamp = stampOf(FS.stat(full(name)));
        data = FS.readFile(full(name));
      } catch (e) {
        continue;  // gone since: the next look finds it removed
      }
      bytes += data.length;
      files.put(data, name);
      used.put(stamp.used, name);
      done.push({ apply: () => state.known.set(name, stamp), kind: "written", name: name });
    }
    state.writing = true;
    const finish = (kept) => {
      // What could not be kept is not tried again on every frame.
      done.forEach((d) => { d.apply(); if (kept && d.kind) count(d.kind, d.name); });
      state.writing = false;
      if (state.again || (all && !nothingIn(change))) {
        state.again = false;
        state.step(Infinity);
      }
    };
    tx.oncomplete = () => finish(true);
    tx.onabort = () => { report(tx.error); finish(false); };
  };

  // Puts the stored files in the folder, the most recently used first while they fit.
  const restore = (db, got) => {
    const usedAt = new Map();
    (got.usedKeys || []).forEach((name, i) => usedAt.set(name, Number(got.usedValues[i]) || 0));
    const fileNames = got.fileKeys || [];
    const entries = fileNames.map((name, i) => ({ name, data: got.fileValues[i], used: usedAt.get(name) || 0 }));
    entries.sort((a, b) => b.used - a.used);
    const letGo = [];
    let total = 0;
    entries.forEach((entry) => {
      const fits = fair(entry.name) && entry.data instanceof Uint8Array &&
                   total + entry.data.length <= capBytes;
      if (!fits) {
        letGo.push(entry.name);
        return;
      }
      const file = full(entry.name);
      try {
        FS.mkdirTree(file.substring(0, file.lastIndexOf("/")));
        FS.writeFile(file, entry.data);
        FS.utime(file, entry.used, entry.used);
        state.known.set(entry.name, stampOf(FS.stat(file)));
        total += entry.data.length;
        count("read", entry.name);
      } catch (e) {
        letGo.push(entry.name);
      }
    });
    const files = new Set(fileNames);
    usedAt.forEach((at, name) => {
      if (!files.has(name)) letGo.push(name);
    });
    state.db = db;
    state.ready = true;
    if (!letGo.length) return;
    try {
      const tx = db.transaction(["files", "used"], "readwrite");
      letGo.forEach((name) => {
        tx.objectStore("files").delete(name);
        tx.objectStore("used").delete(name);
        if (files.has(name)) count("removed", typeof name === "string" ? name : "");
      });
    } catch (e) {
      report(e);
    }
  };

  FS.mkdirTree(root);
  // Without IndexedDB (some private windows) everything is made again on each visit.
  let open;
  try {
    open = indexedDB.open("sidestrike-cache", 1);
  } catch (e) {
    report(e);
    state.ready = true;
    return;
  }
  open.onupgradeneeded = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains("files")) db.createObjectStore("files");
    if (!db.objectStoreNames.contains("used")) db.createObjectStore("used");
  };
  open.onerror = () => {
    report(open.error);
    state.ready = true;
  };
  open.onsuccess = () => {
    const db = open.result;
    // A newer page wants the database changed: this one lets it.
    db.onversionchange = () => {
      db.close();
      state.db = null;
    };
    const got = {};
    let tx;
    try {
      tx = db.transaction(["files", "used"], "readonly");
    } catch (e) {
      report(e);
      state.ready = true;
      return;
    }
    const ask = (store, how, into) => {
      tx.objectStore(store)[how]().onsuccess = (event) => { got[into] = event.target.result; };
    };
    ask("files", "getAllKeys", "fileKeys");
    ask("files", "getAll", "fileValues");
    ask("used", "getAllKeys", "usedKeys");
    ask("used", "getAll", "usedValues");
    tx.oncomplete = () => restore(db, got);
    tx.onabort = () => {
      report(tx.error);
      state.db = db;
      state.ready = true;
    };
  };
});

EM_JS(int, sidestrikeCacheReady, (), {
  return Module["sidestrikeCache"].ready ? 1 : 0;
});

EM_JS(void, sidestrikeCacheStep, (double budget), {
  Module["sidestrikeCache"].step(budget < 0 ? Infinity : budget);
});
// clang-format on

}  // namespace

namespace engine {

CacheFolder::CacheFolder(const std::filesystem::path& folder, std::uint64_t capBytes) {
  sidestrikeMountCache(folder.c_str(), static_cast<double>(capBytes), kLookEveryMs);
}

bool CacheFolder::ready() const { return sidestrikeCacheReady() != 0; }

void CacheFolder::writeBackSome() { sidestrikeCacheStep(static_cast<double>(kBytesPerFrame)); }

void CacheFolder::writeBackAll() { sidestrikeCacheStep(-1); }

}  // namespace engine
