// Reading and evaluating the tree ensemble.
#include "tree_ensemble.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Longest line the reader accepts; a model line is far shorter.
constexpr std::size_t kMaxLine = 4096;
// Upper bounds that keep a damaged file from asking for huge arrays.
constexpr long kMaxFeatures = 100000;
constexpr long kMaxTrees = 100000;
constexpr long kMaxNodesPerTree = 1 << 16;
constexpr long kMaxNodes = 1 << 21;  // all trees together

// Accepts only text that is wholly a base-10 whole number: "12x" and "" fail, and a value out of
// long's range fails through errno ERANGE.
bool parse_long(const std::string& text, long& value) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return errno == 0 && end && *end == '\0';
}

// Parses as double and then narrows, so a value finite as double but not as float, such as 1e39,
// becomes infinity and is refused by the second check.
bool parse_float(const std::string& text, float& value) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const double d = std::strtod(text.c_str(), &end);
  if (errno != 0 || !end || *end != '\0' || !std::isfinite(d)) return false;
  value = static_cast<float>(d);
  return std::isfinite(value);
}

// Holds one node position of one tree while the file is read; seen marks the positions some line
// named, so duplicates and absent children can be found.
struct RawNode {
  bool seen = false;
  bool leaf = false;
  long feature = -1, yes = -1, no = -1, missing = -1;
  float threshold = 0.0f, value = 0.0f;
};

}  // namespace

bool TreeEnsemble::ReadFile(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in.is_open()) {
    error = "Cannot open the model file '" + path + "'.";
    return false;
  }
  return Read(in, error);
}

bool TreeEnsemble::Read(std::istream& in, std::string& error) {
  *this = TreeEnsemble();
  // -1 means the line has not been read yet.
  long features = -1, trees = -1;
  bool haveBase = false;
  std::vector<std::vector<RawNode>> raw;
  long totalNodes = 0;
  std::string line;
  long lineNo = 0;
  // Clears the ensemble on every failure, so a failed read never leaves a partial model; with
  // lineNo 0 the message starts with "Model: " instead of a line number.
  auto fail = [&](const std::string& what) {
    error = (lineNo > 0 ? "Model line " + std::to_string(lineNo) + ": " : std::string("Model: ")) +
            what;
    *this = TreeEnsemble();
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // Measured before the trailing carriage return is removed, so that character counts toward the
    // limit.
    if (line.size() > kMaxLine) return fail("longer than " + std::to_string(kMaxLine) + " characters.");
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    std::vector<std::string> f;
    std::string word;
    while (fields >> word) f.push_back(word);
    // A line whose first word starts with '#' is skipped; the index is valid because extracted
    // words are never empty.
    if (f.empty() || f[0][0] == '#') continue;
    const std::string& key = f[0];
    if (key == "features" || key == "trees") {
      long v;
      const long cap = key == "features" ? kMaxFeatures : kMaxTrees;
      if (f.size() != 2 || !parse_long(f[1], v) || v < 1 || v > cap)
        return fail("'" + key + "' needs one whole number from 1 to " + std::to_string(cap) + ".");
      (key == "features" ? features : trees) = v;
      // Sizes raw so that a checked tree number indexes it directly.
      if (key == "trees") raw.assign(v, {});
    } else if (key == "base_margin") {
      if (f.size() != 2 || !parse_float(f[1], baseMargin_))
        return fail("'base_margin' needs one finite number.");
      haveBase = true;
    } else if (key == "split" || key == "leaf") {
      // Node lines are range-checked against both counts, so those lines must come first.
      if (features < 0 || trees < 0) return fail("a node before the 'features' and 'trees' lines.");
      const bool leaf = key == "leaf";
      if (f.size() != (leaf ? 4u : 8u))
        return fail(std::string("a '") + key + "' line holds " + (leaf ? "4" : "8") + " fields.");
      long tree, node;
      if (!parse_long(f[1], tree) || tree < 0 || tree >= trees)
        return fail("tree number out of range.");
      if (!parse_long(f[2], node) || node < 0 || node >= kMaxNodesPerTree)
        return fail("node number out of range.");
      std::vector<RawNode>& nodes = raw[tree];
      if (static_cast<std::size_t>(node) >= nodes.size()) {
        // Counts positions, gaps included: a tree naming only node 5 adds 6 positions to the
        // total.
        totalNodes += node + 1 - static_cast<long>(nodes.size());
        if (totalNodes > kMaxNodes)
          return fail("more than " + std::to_string(kMaxNodes) + " node positions in all.");
        nodes.resize(node + 1);
      }
      RawNode& r = nodes[node];
      if (r.seen) return fail("node " + f[2] + " of tree " + f[1] + " given twice.");
      r.seen = true;
      r.leaf = leaf;
      if (leaf) {
        if (!parse_float(f[3], r.value)) return fail("the leaf value is not a finite number.");
      } else {
        if (!parse_long(f[3], r.feature) || r.feature < 0 || r.feature >= features)
          return fail("feature index out of range.");
        if (!parse_float(f[4], r.threshold)) return fail("the threshold is not a finite number.");
        if (!parse_long(f[5], r.yes) || !parse_long(f[6], r.no) || !parse_long(f[7], r.missing))
          return fail("child numbers must be whole numbers.");
        // Every child must be numbered above its parent, so a walk only moves to higher positions
        // and always ends; yes, no and missing may name the same node.
        for (long c : {r.yes, r.no, r.missing})
          if (c <= node || c >= kMaxNodesPerTree)
            return fail("a child must be numbered after its parent.");
      }
    } else {
      return fail("unknown record '" + key + "'.");
    }
  }
  // From here on, errors concern the whole file rather than one line.
  lineNo = 0;
  if (features < 0 || trees < 0 || !haveBase)
    return fail("the 'features', 'trees' and 'base_margin' lines are required.");
  featureCount_ = static_cast<int>(features);
  for (long t = 0; t < trees; ++t) {
    const std::vector<RawNode>& nodes = raw[t];
    // The walk always starts at position 0, so that node must have been given.
    if (nodes.empty() || !nodes[0].seen) return fail("tree " + std::to_string(t) + " has no root.");
    // Local node numbers become positions in nodes_ by adding this offset: after a first tree of 7
    // positions, child 3 of the second tree is stored as 10.
    const int base = static_cast<int>(nodes_.size());
    for (std::size_t n = 0; n < nodes.size(); ++n) {
      const RawNode& r = nodes[n];
      Node node;
      // A leaf, or a position no line named, keeps feature -1 and ends any walk that reaches it.
      if (r.seen && !r.leaf) {
        for (long c : {r.yes, r.no, r.missing})
          if (c >= static_cast<long>(nodes.size()) || !nodes[c].seen)
            return fail("tree " + std::to_string(t) + " node " + std::to_string(n) +
                        " names a child that is not there.");
        node.feature = static_cast<int>(r.feature);
        node.threshold = r.threshold;
        node.yes = base + static_cast<int>(r.yes);
        node.no = base + static_cast<int>(r.no);
        node.missing = base + static_cast<int>(r.missing);
      } else {
        node.value = r.value;  // unnamed positions stay unreachable leaves of 0
      }
      nodes_.push_back(node);
    }
    roots_.push_back(base);
  }
  return true;
}

float TreeEnsemble::Margin(const double* row) const {
  // Base first, then tree by tree, in float32 as the trainer sums.
  float sum = baseMargin_;
  for (int root : roots_) {
    int n = root;
    // The walk stops at the first node whose feature is -1; row must hold at least FeatureCount()
    // values, which this loop does not check.
    while (nodes_[n].feature >= 0) {
      const Node& node = nodes_[n];
      const float v = static_cast<float>(row[node.feature]);
      // NaN takes the missing branch; otherwise the value is narrowed to float first, so a row
      // value of 0.1 against a threshold of 0.1f narrows to the same float, is not below it and
      // goes to no.
      n = std::isnan(v) ? node.missing : (v < node.threshold ? node.yes : node.no);
    }
    sum += nodes_[n].value;
  }
  return sum;
}

float TreeEnsemble::Probability(const double* row) const {
  // A margin of 0 gives 0.5; a very negative margin makes exp overflow to infinity and the result
  // 0.
  return 1.0f / (1.0f + std::exp(-Margin(row)));
}
