/*
 * Shared helpers for the animation tests: a temporary assets folder that lives as long as its
 * object, and a component that records which animation events arrive. Tests write files into the
 * folder and point the world's resources at it before loading.
 */
#pragma once

#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace animation_testing {

// A throwaway assets folder for one test's small animation files.
class TempAssets {
 public:
  // Must run while a test is running, since the folder is named after it. Parameterised names
  // contain slashes, which become underscores to keep the folder a single level:
  // Speeds/AnimatorEndTest gives Speeds_AnimatorEndTest.
  TempAssets() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) c = c == '/' ? '_' : c;
    dir_ = std::filesystem::temp_directory_path() / ("sidestrike-anim-" + name);
    // Clears what an interrupted run may have left, so old files cannot be loaded by mistake.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~TempAssets() { std::filesystem::remove_all(dir_); }
  // A copy would delete the folder while the first object still used it.
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  void write(const std::string& relativePath, const std::string& text) const {
    const auto path = dir_ / relativePath;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file can be loaded as soon
    // as write returns.
    std::ofstream(path) << text;
  }

 private:
  std::filesystem::path dir_;
};

// Collects the names of the animation events that reach its object, in order.
class EventLog final : public engine::Behaviour<EventLog> {
 public:
  std::vector<std::string> names;
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& s : names) n += s == name;
    return n;
  }

 protected:
  void declareEntryPoints(engine::EntryPoints& e) override {
    for (const char* name : {"Start", "Hit", "End", "Beat"}) {
      // Capturing the bare pointer is fine because it points at a string literal, which lives for
      // the whole program.
      e.add(name, [this, name] { names.emplace_back(name); });
    }
  }
};

}  // namespace animation_testing
