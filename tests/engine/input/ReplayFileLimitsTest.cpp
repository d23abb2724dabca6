// What a replay may ask for is what a recording can hold; files from elsewhere (CRLF) play;
// an error quoting a damaged file stays one line; a recording that cannot be written says so.
#include "engine/input/ReplayFile.h"
#include "engine/platform/FileCalls.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using engine::Replay;

// Ends in "frames\n", which is 7 characters. The case with the overlong line cuts those 7 off to
// slip a prefs line into the header and then puts them back, so a change to this ending must be
// made there too.
const std::string kHeader = "sidestrike-replay 1\nversion 0.1\nseed 7\nsize 1280x720\nframes\n";

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct LimitCase {
  const char* name;
  std::string text;
  const char* errorNames;  // what the error must say
};

class ReplayLimitTest : public ::testing::TestWithParam<LimitCase> {};

// The error must name the limit that was hit, not merely report a failure, and must hold no raw
// line break even when it quotes damaged bytes: a carriage return in the format comes out as the
// four characters \x0d.
TEST_P(ReplayLimitTest, IsRefusedNamingTheCap) {
  const engine::ReplayParse parsed = engine::parseReplay(GetParam().text);
  ASSERT_FALSE(parsed.replay);
  EXPECT_NE(parsed.error.find(GetParam().errorNames), std::string::npos) << parsed.error;
  EXPECT_EQ(parsed.error.find_first_of("\r\n"), std::string::npos) << parsed.error;
}

// All the taps fall on frame 3, so they count against a single frame's cap.
std::string manyTaps(std::size_t n) {
  std::string body;
  for (std::size_t i = 0; i < n; ++i) body += "3 tap 1 1\n";
  return body;
}

// Several cases sit just past a cap: 5184001 frames against 5184000, which is 24 hours at 60
// frames a second, a width of 8193 against 8192, and one tap more than a frame takes. The prefs
// line passes its cap by the 6 characters of its keyword.
INSTANTIATE_TEST_SUITE_P(
    Caps, ReplayLimitTest,
    ::testing::Values(
        LimitCase{"EndPastADayOfFrames", kHeader + "2147483647 end\n", "5184000 frames"},
        LimitCase{"EventPastADayOfFrames", kHeader + "5184001 tap 1 1\n5184002 end\n",
                  "5184000 frames"},
        LimitCase{"TooManyEventsInAFrame", kHeader + manyTaps(Replay::kMaxEventsPerFrame + 1),
                  "more than the 256 a frame takes in"},
        LimitCase{"ALineLongerThanAMebibyte",
                  kHeader.substr(0, kHeader.size() - 7) + "prefs " +
                      std::string(Replay::kMaxLineBytes, 'x') + "\nframes\n",
                  "longer than 1 MiB"},
        LimitCase{"ScreenWiderThanAnyDisplay", kHeader + "0 size 8193x600\n", "1 to 8192 pixels"},
        LimitCase{"AFrameOfTwoHours", kHeader + "0 dt 7200\n", "at most 3600 s"},
        LimitCase{"AFlippedBitQuotedAsText", kHeader + "0 t\x01p 1 1\n", "t\\x01p"},
        LimitCase{"AFlippedBitInTheFormat", "sidestrike-replay \x31\r\x0b\nframes\n",
                  "format 1\\x0d\\x0b"}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// The text is nothing but line feeds and has no format line, so an error about the size shows that
// the size was checked before the content.
TEST(ReplayLimits, AFileLargerThanAnyRecordingIsRefusedBeforeItIsRead) {
  const std::string text(Replay::kMaxBytes + 1, '\n');
  const engine::ReplayParse parsed = engine::parseReplay(text);
  ASSERT_FALSE(parsed.replay);
  EXPECT_NE(parsed.error.find("256 MiB"), std::string::npos) << parsed.error;
}

// The caps are inclusive: a full frame of taps and an end on the very last frame both pass. The
// end line sets the frame count and adds no entry.
TEST(ReplayLimits, AsManyEventsAsAFrameTakesInStillPlay) {
  const auto parsed =
      engine::parseReplay(kHeader + manyTaps(Replay::kMaxEventsPerFrame) + "5184000 end\n");
  ASSERT_TRUE(parsed.replay) << parsed.error;
  EXPECT_EQ(parsed.replay->entries.size(), Replay::kMaxEventsPerFrame);
  EXPECT_EQ(parsed.replay->frames, Replay::kMaxFrames);
}

TEST(ReplayLimits, CrlfLineEndsReadAsTheSameReplay) {
  const std::string unix = kHeader + "0 dt 0.02\n12 tap 640 360\n30 key left\n60 end\n";
  std::string crlf;
  // Every line feed gains a carriage return. If the parser kept it, header values and key names
  // would end in a stray character and the comparisons below would differ.
  for (const char c : unix) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const auto a = engine::parseReplay(unix);
  const auto b = engine::parseReplay(crlf);
  ASSERT_TRUE(a.replay) << a.error;
  ASSERT_TRUE(b.replay) << b.error;
  EXPECT_EQ(b.replay->header, a.replay->header);
  EXPECT_EQ(b.replay->entries, a.replay->entries);
  EXPECT_EQ(b.replay->frames, a.replay->frames);
}

class ReplayWriterFaultTest : public ::testing::TestWithParam<engine::FileFaults::Call> {
 protected:
  void SetUp() override { dir_ = testing_support::freshTestFolder("sidestrike-record-"); }
  // Runs after a failed assertion too, so an injected fault cannot leak into the next test.
  void TearDown() override {
    engine::FileFaults::clear();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_P(ReplayWriterFaultTest, AFailedWriteOrCloseIsReported) {
  const std::string path = (dir_ / "run.replay").string();
  // The first line (the format) is written as the file is made; the fault comes after it.
  const bool onWrite = GetParam() == engine::FileFaults::Call::write;
  // The last argument lets the format line's write through in the write case, so that create
  // succeeds. A close has nothing to let pass.
  engine::FileFaults::inject(GetParam(), ENOSPC, "run.replay", 1, onWrite ? 1 : 0);
  auto writer = engine::ReplayWriter::create(path, nullptr);
  ASSERT_TRUE(writer);
  writer->begin();
  writer->end(10);
  std::string error;
  // The write fails during begin or end, yet close is where the caller learns of it.
  EXPECT_FALSE(writer->close(&error));
  // One failure shows that the injected fault was really met, so the error is not from some other
  // cause.
  EXPECT_EQ(engine::FileFaults::failures(), 1);
  EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Calls, ReplayWriterFaultTest,
                         ::testing::Values(engine::FileFaults::Call::write,
                                           engine::FileFaults::Call::close),
                         [](const auto& info) {
                           return info.param == engine::FileFaults::Call::write ? "Write" : "Close";
                         });

// Opening a FIFO for writing normally blocks until a reader appears, and none does here, so a
// writer that waited would hang the test. The devices must be refused at create, before any
// recording is lost in them.
TEST(ReplayWriter, AFifoOrADeviceIsRefusedWithoutWaiting) {
  const std::filesystem::path dir = testing_support::freshTestFolder("sidestrike-record-");
  const std::filesystem::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path :
       {fifo.string(), std::string("/dev/full"), std::string("/dev/null")}) {
    std::string error;
    EXPECT_FALSE(engine::ReplayWriter::create(path, &error)) << path;
    EXPECT_FALSE(error.empty());
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
