/*
 * Holds the uploads waiting to go out in a list, each mirrored by a JSON file when there is a
 * folder. The constructor reads the files back into the list, add appends and writes, front hands
 * out a copy of the head, and remove drops the entry and its file. The upload's id ties these
 * together: it spots duplicates and names the file.
 */
#include "game/online/UploadQueue.h"

#include "engine/platform/TextFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace game {
namespace {

// load picks files by this ending, so a leftover whose name goes on with .tmp is passed over.
constexpr const char* kSuffix = ".upload.json";

// FNV-1a, 64 bits, from `basis`: stable on every machine, so a retry names the same upload.
std::uint64_t fnv1a(const std::string& text, std::uint64_t basis) {
  std::uint64_t h = basis;
  for (const char c : text) {
    // char may be signed; without the cast, bytes from 0x80 up would hash differently from one
    // platform to another.
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  return h;
}

// Ids become file names, so separators and dots are refused here; the 32 hex digits from idFor
// fit.
bool validId(const std::string& id) {
  return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
}

}  // namespace

std::string Upload::body() const {
  return nlohmann::json{{"score", score}, {"replay", replay}, {"upload_id", uploadId}}.dump();
}

UploadQueue::UploadQueue(std::filesystem::path folder) : folder_(std::move(folder)) { load(); }

std::string UploadQueue::idFor(const std::string& replay, int score) {
  // The line break keeps score and replay apart: without it, score 1 with "23" and score 12 with
  // "3" would hash alike.
  const std::string keyed = std::to_string(score) + "\n" + replay;
  // Two hashes of 16 hex digits each, and the terminator.
  std::array<char, 33> id{};
  std::snprintf(id.data(), id.size(), "%016llx%016llx",
                static_cast<unsigned long long>(fnv1a(keyed, 0xcbf29ce484222325ULL)),
                static_cast<unsigned long long>(fnv1a(keyed, 0x84222325cbf29ce4ULL)));
  return id.data();
}

std::filesystem::path UploadQueue::fileOf(const std::string& uploadId) const {
  return folder_ / (uploadId + kSuffix);
}

bool UploadQueue::add(const Upload& upload) {
  if (std::any_of(uploads_.begin(), uploads_.end(),
                  [&](const Upload& u) { return u.uploadId == upload.uploadId; })) {
    return true;
  }
  uploads_.push_back(upload);
  if (folder_.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const std::filesystem::path file = fileOf(upload.uploadId);
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary);
    out << nlohmann::json{{"upload_id", upload.uploadId},
                          {"board", upload.board},
                          {"score", upload.score},
                          {"replay", upload.replay}}
               .dump()
        << "\n";
    // The stream closes at the end of this block, before the rename: Windows can refuse to rename
    // a file that is still open.
    if (!out.flush()) return false;
  }
  // Whole or not at all: a kill mid-write leaves only the temporary file.
  std::filesystem::rename(temp, file, ec);
  return !ec;
}

std::optional<Upload> UploadQueue::front() const {
  if (uploads_.empty()) return std::nullopt;
  return uploads_.front();
}

void UploadQueue::remove(const std::string& uploadId) {
  std::erase_if(uploads_, [&](const Upload& u) { return u.uploadId == uploadId; });
  if (folder_.empty() || !validId(uploadId)) return;
  std::error_code ec;
  std::filesystem::remove(fileOf(uploadId), ec);
}

void UploadQueue::load() {
  if (folder_.empty()) return;
  std::error_code ec;
  std::vector<std::pair<std::filesystem::file_time_type, Upload>> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(ec) || !name.ends_with(kSuffix)) continue;
    const std::optional<std::string> text = engine::readTextFile(entry.path(), nullptr);
    if (!text) continue;
    // With exceptions off, bad text parses to a discarded value, which is not an object and so is
    // skipped below.
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (!root.is_object()) continue;
    Upload u;
    u.uploadId = root.value("upload_id", "");
    u.board = root.value("board", "");
    u.score = root.value("score", 0);
    u.replay = root.value("replay", "");
    if (!validId(u.uploadId) || u.board.empty() || u.replay.empty()) continue;
    found.emplace_back(entry.last_write_time(ec), std::move(u));
  }
  // Puts the oldest write first, the order front relies on. Only the times are compared, as Upload
  // has no order of its own.
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [time, upload] : found) uploads_.push_back(std::move(upload));
}

}  // namespace game
