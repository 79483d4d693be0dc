// A boosted ensemble of binary decision trees with a logistic output, read
// from a plain text table and evaluated without any library.
//
// File layout, one record per line, fields separated by blanks:
//   # ...                                    provenance and comments, skipped
//   features F                               number of features a row holds
//   base_margin B                            added to the sum of the leaves
//   trees T                                  number of trees
//   split TREE NODE FEATURE THRESHOLD YES NO MISSING
//   leaf TREE NODE VALUE
// Nodes of a tree are numbered from 0 (the root); a split sends a row to
// YES when its feature value is below THRESHOLD, to NO otherwise, and to
// MISSING when the value is not a number. Children are numbered after
// their parent, so every walk ends. Features and thresholds are compared as
// float32 and the leaves summed in float32, as the trainer does.
#ifndef TARNU_TREE_ENSEMBLE_H
#define TARNU_TREE_ENSEMBLE_H

#include <istream>
#include <string>
#include <vector>

class TreeEnsemble {
 public:
  // Reads a model; false with a message naming the line when the text is
  // malformed (the ensemble is then empty).
  bool Read(std::istream& in, std::string& error);
  bool ReadFile(const std::string& path, std::string& error);

  int FeatureCount() const { return featureCount_; }
  int TreeCount() const { return static_cast<int>(roots_.size()); }
  std::size_t NodeCount() const { return nodes_.size(); }

  // The margin (base plus the leaf of every tree) and the probability
  // 1 / (1 + exp(-margin)) of one row of FeatureCount() values.
  float Margin(const double* row) const;
  float Probability(const double* row) const;

 private:
  struct Node {
    int feature = -1;  // -1 for a leaf
    float threshold = 0.0f;
    int yes = -1, no = -1, missing = -1;  // node positions in nodes_
    float value = 0.0f;                   // leaf value
  };

  int featureCount_ = 0;
  float baseMargin_ = 0.0f;
  std::vector<int> roots_;
  std::vector<Node> nodes_;
};

#endif
