// Test helper for the reference tables: a temporary data root with a "data"
// subdirectory, pointed to by "Quorvix_HOME" for the lifetime of the fixture.
// The variable's previous value is restored afterwards, so the global tables
// (which load once per process) never see a temporary directory.
#ifndef QV_TESTS_DATA_DATADIRFIXTURE_H
#define QV_TESTS_DATA_DATADIRFIXTURE_H

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace qvtest {

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("Quorvix_HOME");
    if (old) savedHome_ = old;
    char templ[] = "/tmp/qv_tables_XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    root_ = templ;
    ASSERT_EQ(mkdir((root_ + "/data").c_str(), 0755), 0);
    setenv("Quorvix_HOME", root_.c_str(), 1);
  }

  void TearDown() override {
    if (savedHome_) {
      setenv("Quorvix_HOME", savedHome_->c_str(), 1);
    } else {
      unsetenv("Quorvix_HOME");
    }
    for (const auto& f : written_) std::remove(f.c_str());
    rmdir((root_ + "/data").c_str());
    rmdir(root_.c_str());
  }

  // Writes data/<name> under the temporary root with exactly these bytes.
  void WriteDataFile(const std::string& name, const std::string& bytes) {
    const std::string path = root_ + "/data/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    ASSERT_TRUE(out.good()) << path;
    written_.push_back(path);
  }

  const std::string& Root() const { return root_; }

 private:
  std::string root_;
  std::optional<std::string> savedHome_;
  std::vector<std::string> written_;
};

}  // namespace qvtest

#endif
