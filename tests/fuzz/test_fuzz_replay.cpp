// Replays the committed fuzz corpora and regression inputs through the fuzz
// entry points: every input must run to its end, with nothing for the
// sanitizers of the test build to report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/QvFormat.h"
#include "fuzz_entries.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) return files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

void PrintTo(const FuzzTarget& target, std::ostream* os) { *os << target.name; }

namespace {

class FuzzReplay : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplay, CorpusAndRegressionsRunToTheirEnd) {
  const FuzzTarget& target = GetParam();
  if (target.format && FormatsMap().find(target.name) == FormatsMap().end())
    GTEST_SKIP() << "no " << target.name << " format in this build";
  const fs::path root = fs::path(QV_SOURCE_DIR) / "fuzz";
  const std::vector<fs::path> corpus = FilesIn(root / "corpus" / target.name);
  // Every target has seeds, so the replay exercises it.
  EXPECT_FALSE(corpus.empty()) << "no seeds for " << target.name;
  std::vector<fs::path> inputs = corpus;
  for (const fs::path& p : FilesIn(root / "regressions" / target.name)) inputs.push_back(p);
  for (const fs::path& p : inputs) {
    SCOPED_TRACE(p.string());
    std::ifstream in(p, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(FuzzTargets()),
                         [](const ::testing::TestParamInfo<FuzzTarget>& info) {
                           return info.param.name;
                         });

}  // namespace
