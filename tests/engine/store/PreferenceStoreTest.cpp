/*
 * Puts a store of integers and texts through saving, damage, locking and crashes, on a real file
 * in a fresh folder for each test. A test opens a store through open(), which gathers its log
 * lines, changes values, calls flush(), and then opens a new store or reads the raw file to see
 * what was kept. An open store locks its file, so the first one has to be closed, by a scope or by
 * reset(), before another can read the values. Child processes stand in for other instances and
 * for writers killed halfway. The last tests check how the default path is chosen from the
 * environment.
 */
#include "engine/store/PreferenceStore.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using engine::PreferenceStore;

namespace {

// Built by appending: g++ 12 at -O3 warns falsely on "literal" + std::string.
std::string key(int k) {
  std::string name = "k";
  name += std::to_string(k);
  return name;
}

using testing_support::readText;

// Log lines of the stores a test opens collect in log_. The callback refers to the fixture, so no
// store may outlive the test.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::freshTestFolder("sidestrike-prefs-");
    file_ = dir_ / "prefs.json";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  PreferenceStore open() { return open(file_); }
  PreferenceStore open(const std::filesystem::path& file) {
    return PreferenceStore(file, [this](std::string_view l) { log_.emplace_back(l); });
  }
  void write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
  // Names in the folder that start with "prefs.json." + `tag`.
  std::vector<std::filesystem::path> besideFiles(const std::string& tag) const {
    // The order of a directory listing is unspecified, so a caller expecting several files has to
    // sort or count them.
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      if (entry.path().filename().string().starts_with("prefs.json." + tag)) {
        found.push_back(entry.path());
      }
    }
    return found;
  }
  // Starts a round of a table of cases from nothing. The round before must have closed its store
  // by then, which it does by leaving the loop body.
  void resetFolder() {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    log_.clear();
  }

  std::filesystem::path dir_;
  std::filesystem::path file_;
  std::vector<std::string> log_;
};

TEST_F(PreferenceStoreTest, AbsentKeysReadDefaultsAndWritesAreVisibleAtOnce) {
  PreferenceStore store = open();
  EXPECT_EQ(store.getInt("coin"), 0);
  EXPECT_EQ(store.getString("DailyReward"), "");
  store.setInt("coin", 12);
  store.setString("DailyReward", "2026-12-23 10:00:00");
  EXPECT_EQ(store.getInt("coin"), 12);
  EXPECT_EQ(store.getInt("Coin"), 0) << "keys are case-sensitive";
  EXPECT_EQ(store.getInt("DailyReward"), 0) << "a text does not read as an integer";
  // Values are visible to getInt() and getString() straight away but reach the disk with flush().
  EXPECT_TRUE(store.dirty());
}

TEST_F(PreferenceStoreTest, FlushedValuesReadBackInANewStore) {
  {
    // The inner scope closes this store and gives up its lock; the one opened after it would
    // otherwise be refused.
    PreferenceStore store = open();
    store.setInt("Best", 41);
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    store.setInt("low", -2147483647 - 1);
    store.setInt("high", 2147483647);
    store.setString("name", "a \"quoted\" text");
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());
  }
  PreferenceStore again = open();
  EXPECT_EQ(again.getInt("Best"), 41);
  EXPECT_EQ(again.getInt("low"), -2147483647 - 1);
  EXPECT_EQ(again.getInt("high"), 2147483647);
  EXPECT_EQ(again.getString("name"), "a \"quoted\" text");
  // A file the store wrote itself must read back without a complaint.
  EXPECT_TRUE(log_.empty());
}

TEST_F(PreferenceStoreTest, ATextThatIsNotUtf8IsSavedInsteadOfStoppingTheGame) {
  {
    PreferenceStore store = open();
    // The byte e9 opens a three-byte sequence in UTF-8 and nothing follows it, so the text is
    // invalid. JSON must be UTF-8, and a writer that refused such a text would lose the whole
    // save.
    store.setString("name", "caf\xe9");
    ASSERT_TRUE(store.flush());
  }
  EXPECT_EQ(open().getString("name"), "caf\xef\xbf\xbd") << "the broken byte becomes U+FFFD";
}

// The first text is not JSON at all. The other two are valid JSON but not an object, so they hold
// no keys and have to be treated as unreadable too.
TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAsideAndDefaultsAreRead) {
  for (const std::string& garbage :
       {std::string("\x01\x02 not json {{{"), std::string("[1, 2, 3]"), std::string("\"coin\"")}) {
    resetFolder();
    write(garbage);
    PreferenceStore store = open();
    EXPECT_EQ(store.getInt("coin"), 0) << garbage;
    ASSERT_EQ(log_.size(), 1u) << garbage;
    EXPECT_NE(log_[0].find("could not be read"), std::string::npos) << log_[0];
    EXPECT_EQ(readText(file_), "") << "an empty file stands in, locked, until the first save";
    const auto aside = besideFiles("unreadable-");
    ASSERT_EQ(aside.size(), 1u) << "the unreadable file is kept aside, not deleted";
    EXPECT_EQ(readText(aside[0]), garbage);
  }
}

TEST_F(PreferenceStoreTest, EverySetAsideCopyGetsItsOwnName) {
  // Both within one second: the second must not replace the first.
  write("first {");
  { PreferenceStore store = open(); }
  write("second {");
  { PreferenceStore store = open(); }
  std::vector<std::string> kept;
  for (const auto& file : besideFiles("unreadable-")) kept.push_back(readText(file));
  // The listing comes in no fixed order.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first {", "second {"}));

  // This file is valid JSON with one value that cannot be held, so the copy gets the other prefix,
  // "bad-values-". The two kinds of copy need separate names in the same way.
  write(R"({"coin": 1.5})");
  { PreferenceStore store = open(); }
  write(R"({"coin": 2.5})");
  { PreferenceStore store = open(); }
  EXPECT_EQ(besideFiles("bad-values-").size(), 2u);
}

// A value the store cannot hold costs its own key only; the file as typed is kept.
TEST_F(PreferenceStoreTest, AValueOfTheWrongKindOrRangeFallsBackForItsKeyAlone) {
  struct Case {
    const char* value;
    const char* says;
  };
  // The numbers lie just outside the range or far beyond it. 4294967296 is 2 to the 32nd, and its
  // low 32 bits are 0, the same as the default, so only the log line shows that it was turned down
  // and not cut short. -2147483649 is one below the smallest integer, and the long number does not
  // fit 64 bits either.
  for (const Case& c :
       {Case{"4294967296", "outside the 32-bit"}, Case{"-2147483649", "outside the 32-bit"},
        Case{"99999999999999999999999", "outside the 32-bit"}, Case{"1.5", "not an integer"},
        Case{"true", "neither"}, Case{"null", "neither"}, Case{"[1, [2]]", "a list"},
        Case{"{\"a\": 1}", "an object"}}) {
    resetFolder();
    const std::string original = std::string("{\"Best\": 7, \"coin\": ") + c.value + "}";
    write(original);
    // On the heap so that reset() can close it in the middle of the round, before the file is
    // opened again.
    auto store = std::make_unique<PreferenceStore>(open());
    EXPECT_EQ(store->getInt("coin"), 0) << c.value;
    EXPECT_EQ(store->getInt("Best"), 7) << c.value;
    ASSERT_EQ(log_.size(), 1u) << c.value;
    EXPECT_NE(log_[0].find("\"coin\""), std::string::npos) << log_[0];
    EXPECT_NE(log_[0].find(c.says), std::string::npos) << log_[0];
    const auto kept = besideFiles("bad-values-");
    ASSERT_EQ(kept.size(), 1u) << c.value;
    EXPECT_EQ(readText(kept[0]), original);
    EXPECT_NE(log_[0].find(kept[0].string()), std::string::npos) << "the line says where";

    // Changes the other key, so the save writes the file without the value that could not be held.
    // Only the copy still has it.
    store->setInt("Best", 8);
    ASSERT_TRUE(store->flush());
    store.reset();
    EXPECT_EQ(readText(kept[0]), original) << "the next save leaves the copy alone";
    EXPECT_EQ(open().getInt("Best"), 8);
  }
}

// A text is a legal value, so opening the file raises nothing. The conflict shows when getInt()
// asks for the key: the caller gets its own default, here 3, and the file is copied aside at that
// moment, while the text is still in it.
TEST_F(PreferenceStoreTest, ATextWhereANumberBelongsIsKeptAsideBeforeItIsSavedOver) {
  const std::string original = R"({"coin": "500", "sound": 1})";
  write(original);
  auto store = std::make_unique<PreferenceStore>(open());
  EXPECT_TRUE(log_.empty()) << "nothing is wrong until a number is asked of it";
  EXPECT_EQ(store->getInt("coin", 3), 3);
  EXPECT_EQ(store->getInt("sound"), 1);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("\"coin\" holds a text where a number belongs"), std::string::npos)
      << log_[0];
  // Without a default of its own the call gives 0; the 3 from before was not remembered as the
  // value.
  EXPECT_EQ(store->getInt("coin"), 0);
  EXPECT_EQ(log_.size(), 1u) << "one line per key, not per read";
  const auto kept = besideFiles("bad-values-");
  ASSERT_EQ(kept.size(), 1u);

  store->setInt("coin", 2);
  ASSERT_TRUE(store->flush());
  store.reset();
  EXPECT_EQ(readText(kept[0]), original);
  EXPECT_EQ(open().getInt("coin"), 2);
}

// Only a regular file is ever read, moved or written; anything else stops the start.
TEST_F(PreferenceStoreTest, APathThatIsNotARegularFileIsRefusedAndLeftAlone) {
  // The fifo, the folder and the link are each of a kind that a careless save could replace with a
  // plain file. The link shows that the kind is judged at its target and not at the link itself.
  const std::filesystem::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::filesystem::path folder = dir_ / "folder";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "inside") << "x";
  const std::filesystem::path linkToFifo = dir_ / "link";
  std::filesystem::create_symlink(fifo, linkToFifo);

  for (const auto& path : {fifo, folder, linkToFifo}) {
    log_.clear();
    std::string why;
    EXPECT_EQ(PreferenceStore::check(path, &why), PreferenceStore::Refusal::notARegularFile);
    // The reason has to name the path as the caller gave it, even where that is a link.
    EXPECT_NE(why.find(path.string()), std::string::npos) << why;
    // A fifo without a writer would block a plain open forever.
    PreferenceStore store = open(path);
    EXPECT_EQ(store.refusal(), PreferenceStore::Refusal::notARegularFile) << path;
    EXPECT_NE(store.refusalReason().find("not a regular file"), std::string::npos);
    store.setInt("coin", 5);
    // Reports success though nothing is written, as the store was refused.
    EXPECT_TRUE(store.flush());
    // The message is put together only when the check fails, so log_[0] is not read from an empty
    // list.
    EXPECT_TRUE(log_.empty()) << log_[0];
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_EQ(readText(folder / "inside"), "x");
  // Anything else in the folder would be a temporary, a lock or a copy made for a path the store
  // had refused.
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "fifo" || name == "folder" || name == "link") << "left behind: " << name;
  }
}

TEST_F(PreferenceStoreTest, ASecondStoreOnTheSameFileIsRefusedUntilTheFirstCloses) {
  const std::filesystem::path link = dir_ / "other-name.json";
  // The link is made before its target exists; opening the first store brings the file into being.
  // From then on both names lead to one locked file.
  std::filesystem::create_symlink(file_, link);
  auto first = std::make_unique<PreferenceStore>(open());
  ASSERT_EQ(first->refusal(), PreferenceStore::Refusal::none);
  first->setInt("coin", 10);
  ASSERT_TRUE(first->flush());

  for (const auto& path : {file_, link}) {
    std::string why;
    EXPECT_EQ(PreferenceStore::check(path, &why), PreferenceStore::Refusal::inUse) << path;
    PreferenceStore second = open(path);
    EXPECT_EQ(second.refusal(), PreferenceStore::Refusal::inUse) << path;
    EXPECT_NE(second.refusalReason().find(path.string()), std::string::npos);
    // What flush() returns is not the point here. The proof comes at the end, where coin is still
    // 10 and not 99.
    second.setInt("coin", 99);
    second.flush();
  }
  first->setInt("Best", 3);
  ASSERT_TRUE(first->flush());
  first.reset();

  PreferenceStore later = open();
  EXPECT_EQ(later.refusal(), PreferenceStore::Refusal::none);
  EXPECT_EQ(later.getInt("coin"), 10) << "the refused store saved nothing over the first";
  EXPECT_EQ(later.getInt("Best"), 3);
}

TEST_F(PreferenceStoreTest, AnotherProcessHoldingTheFileIsNoticed) {
  // The pipe gives the order: the parent's read blocks until the child has opened its store, so
  // the parent cannot try the file too early.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child keeps this store open until it is killed. No destructor runs then, so the lock
    // must be one the system drops with the process.
    PreferenceStore store(file_, [](std::string_view) {});
    const char byte = store.refusal() == PreferenceStore::Refusal::none ? 'y' : 'n';
    (void)!::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'y');
  // The parent is refused while the child waits in pause(). It is reaped before the next attempt,
  // so its files are certain to be closed by then.
  EXPECT_EQ(open().refusal(), PreferenceStore::Refusal::inUse);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(open().refusal(), PreferenceStore::Refusal::none) << "a killed holder frees it";
  ::close(ready[0]);
  ::close(ready[1]);
}

// The child saves in an endless loop and is killed at a different moment in each of five rounds.
// Every save writes one number to all forty keys and derives the payload from it, so a file mixed
// from two saves would show keys that disagree or a payload that does not match.
TEST_F(PreferenceStoreTest, KilledWriterLeavesAWholeFileWithOldOrNewValues) {
  constexpr int kKeys = 40;
  for (int round = 0; round < 5; ++round) {
    // No store is open in the parent at this point, so the child can take the lock. The parent's
    // own store is closed at the end of each round for the same reason.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      PreferenceStore store(file_, [](std::string_view) {});
      for (int i = 1;; ++i) {
        for (int k = 0; k < kKeys; ++k) store.setInt(key(k), i);
        // Length and letter both follow from the number: 27 gives 2027 times 'b'. The changing
        // length would show a shorter text written over a longer one.
        store.setString("payload", std::string(2000 + i % 500, static_cast<char>('a' + i % 26)));
        store.flush();
      }
    }
    // The waits are 30, 47, 64, 81 and 98 ms, so the kill does not fall at the same place in the
    // loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(30 + 17 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    PreferenceStore store = open();
    // A half-written file would be found unreadable and logged, so an empty log already means that
    // it was whole.
    ASSERT_TRUE(log_.empty()) << "round " << round << ": " << log_[0];
    EXPECT_TRUE(besideFiles("tmp-").empty()) << "a dead writer's temporary is cleaned at start";
    // Any complete save is acceptable, so the first key sets the number the others must match.
    const int generation = store.getInt("k0");
    for (int k = 1; k < kKeys; ++k) {
      ASSERT_EQ(store.getInt(key(k)), generation) << "round " << round;
    }
    // Zero means that the child was killed before its first save, and then there is no payload to
    // compare.
    if (generation > 0) {
      EXPECT_EQ(store.getString("payload"),
                std::string(2000 + generation % 500, static_cast<char>('a' + generation % 26)));
    }
  }
}

// A temporary is recognised by the store's own file name, "tmp-" and a number. The first two files
// fit and are removed on opening; the other two have no number or another file's name, and a
// user's files beside the store must not disappear.
TEST_F(PreferenceStoreTest, OnlyDeadWritersTemporariesAreCleaned) {
  for (const char* name : {"prefs.json.tmp-1", "prefs.json.tmp-4194303"}) {
    std::ofstream(dir_ / name) << "half";
  }
  std::ofstream(dir_ / "prefs.json.tmp-notes") << "mine";
  std::ofstream(dir_ / "other.json.tmp-12") << "not ours";
  { PreferenceStore store = open(); }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.json.tmp-1"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.json.tmp-4194303"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "prefs.json.tmp-notes"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "other.json.tmp-12"));
}

// A save that writes a new file and renames it into place would, done plainly, replace the link
// and give the file fresh permissions. Both have to survive.
TEST_F(PreferenceStoreTest, SavingKeepsASymlinkAndTheFilesPermissions) {
  const std::filesystem::path real = dir_ / "real" / "target.json";
  std::filesystem::create_directories(real.parent_path());
  std::ofstream(real) << R"({"coin": 1})";
  // Set explicitly, because the mode of a newly created file depends on the umask of whoever runs
  // the test.
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  const std::filesystem::path link = dir_ / "prefs.json";
  // A relative target, which counts from the link's folder and not from the working directory.
  std::filesystem::create_symlink(std::filesystem::path("real") / "target.json", link);

  PreferenceStore store = open(link);
  EXPECT_EQ(store.getInt("coin"), 1);
  store.setInt("coin", 2);
  ASSERT_TRUE(store.flush());
  EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link is written through, not replaced";
  EXPECT_EQ(open(real).refusal(), PreferenceStore::Refusal::inUse) << "locked at the target";
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  // The mask drops the bits for the file type, so only the permissions are compared.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_NE(readText(real).find("\"coin\": 2"), std::string::npos) << readText(real);
}

// The environment belongs to the whole process, so the two variables the tests change are put back
// afterwards. An optional keeps one that was not set apart from one set to an empty text, and the
// former is unset again.
class DefaultFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // Copied at once, since the pointer from getenv() may no longer be valid after the variable
      // is changed.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DefaultFileTest, FollowsTheDataFolderConvention) {
  ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(PreferenceStore::defaultFile(), "/tmp/xdg-test/sidestrike/prefs.json");
  ::setenv("XDG_DATA_HOME", "relative/data", 1);  // to be ignored
  ::setenv("HOME", "/home/player", 1);
  // A relative XDG_DATA_HOME would make the place depend on the working directory, so it is passed
  // over and the path is built from HOME.
  EXPECT_EQ(PreferenceStore::defaultFile(), "/home/player/.local/share/sidestrike/prefs.json");
}

// With both variables gone the home folder has to come from the system's entry for the user. Where
// there is none, the answer is an empty path and a reason, because progress saved in a temporary
// folder could vanish.
TEST_F(DefaultFileTest, WithoutHomeTheUserDatabaseSaysWhereAndNeverATemporaryFolder) {
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  std::string why;
  const std::filesystem::path file = PreferenceStore::defaultFile(&why);
  ASSERT_FALSE(file.empty()) << why;
  EXPECT_FALSE(file.string().starts_with(std::filesystem::temp_directory_path().string()));
  EXPECT_TRUE(file.string().ends_with("/.local/share/sidestrike/prefs.json")) << file;

  // What was checked above holds for any user; only the rest needs root.
  if (::geteuid() != 0) GTEST_SKIP() << "becoming a user without an entry needs root";
  // Done in a child because a process that gives up root this way cannot take it back, and the
  // remaining tests would run as the wrong user.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A user id with no entry in the user database.
    if (::setuid(54321) != 0) ::_exit(3);
    std::string reason;
    // The exit status carries the result, as a failed expectation in the child would not reach the
    // parent: 0 is the refusal wanted, 1 any other answer and 3 a user change that failed.
    const bool refused = PreferenceStore::defaultFile(&reason).empty() &&
                         reason.find("no home folder") != std::string::npos;
    ::_exit(refused ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // The exit code means something only if the child ended by itself, so that is asked first.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
