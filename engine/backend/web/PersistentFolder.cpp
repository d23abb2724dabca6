#include "engine/backend/web/PersistentFolder.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <utility>

namespace {

// The folder's state lives on Module.sidestrikeStorage, where the page also asks whether
// everything is saved (whenSaved). Writes never overlap: IndexedDB would interleave them.
// clang-format off
EM_JS(void, sidestrikeMountPersistent, (const char* path), {
  const folder = UTF8ToString(path);
  const state = { ready: false, busy: false, again: false, waiters: [] };
  Module["sidestrikeStorage"] = state;
  state.write = () => {
    if (state.busy) {
      state.again = true;
      return;
    }
    state.busy = true;
    FS.syncfs(false, (error) => {
      state.busy = false;
      if (error) err("storage: cannot save " + folder + ": " + error);
      if (state.again) {
        state.again = false;
        state.write();
        return;
      }
      const waiters = state.waiters.splice(0);
      waiters.forEach((done) => done());
    });
  };
  state.whenSaved = () => state.busy ? new Promise((done) => state.waiters.push(done))
                                     : Promise.resolve();
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  // Without IndexedDB (some private windows) the game still runs, from defaults.
  FS.syncfs(true, (error) => {
    if (error) err("storage: cannot read " + folder + " back: " + error);
    state.ready = true;
  });
});

EM_JS(int, sidestrikePersistentReady, (), {
  return Module["sidestrikeStorage"].ready ? 1 : 0;
});

EM_JS(void, sidestrikeSavePersistent, (), {
  Module["sidestrikeStorage"].write();
});
// clang-format on

bool sameTime(const std::timespec& a, const std::timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

namespace engine {

PersistentFolder::PersistentFolder(const std::filesystem::path& folder,
                                   std::filesystem::path watched)
    : watched_(std::move(watched)) {
  sidestrikeMountPersistent(folder.c_str());
}

bool PersistentFolder::ready() const { return sidestrikePersistentReady() != 0; }

void PersistentFolder::save() {
  seen_ = stampOfWatched();
  sidestrikeSavePersistent();
}

void PersistentFolder::saveIfChanged() {
  const Stamp now = stampOfWatched();
  // The store replaces its file on every write, so a write shows as a new inode even
  // within the clock's resolution.
  if (now.inode == seen_.inode && now.size == seen_.size && sameTime(now.modified, seen_.modified))
    return;
  save();
}

PersistentFolder::Stamp PersistentFolder::stampOfWatched() const {
  struct stat info {};
  if (::stat(watched_.c_str(), &info) != 0) return {};
  return {info.st_ino, info.st_size, info.st_mtim};
}

}  // namespace engine
