#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One run's proof waiting for the online service: the board, the score it claims, the
// whole replay of the run and the id that makes its upload happen once however often it
// is sent.
struct Upload {
  std::string uploadId;
  std::string board;
  int score = 0;
  std::string replay;

  // The request body the service takes: score, replay and upload_id.
  std::string body() const;
};

// Uploads not yet taken by the service, one file each in a folder beside the preferences
// (in memory when the preferences are), so a game killed before they went out sends them
// at its next launch, and one sent twice is recognised by its id.
class UploadQueue {
 public:
  // Empty `folder`: kept in memory only.
  explicit UploadQueue(std::filesystem::path folder);

  // Written to disk before it is sent; false when the file cannot be written (it is still
  // sent from memory).
  bool add(const Upload& upload);
  // The oldest, if any.
  std::optional<Upload> front() const;
  void remove(const std::string& uploadId);
  std::size_t size() const { return uploads_.size(); }
  bool empty() const { return uploads_.empty(); }

  // An id for `replay`: the same text always gets the same id.
  static std::string idFor(const std::string& replay, int score);

 private:
  void load();
  std::filesystem::path fileOf(const std::string& uploadId) const;

  std::filesystem::path folder_;
  std::vector<Upload> uploads_;  // oldest first
};

}  // namespace game
