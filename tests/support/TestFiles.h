#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// An empty folder for the running test alone, named after `prefix`, the process and the
// test, so tests run side by side never share a file. The caller removes it.
inline std::filesystem::path freshTestFolder(const std::string& prefix) {
  // Built by appending: g++ 12 at -O3 warns falsely on "literal" + std::string.
  std::string name = prefix;
  name += std::to_string(::getpid());
  name += '-';
  name += ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The whole file as it is on disk; empty when it cannot be read.
inline std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testing_support
