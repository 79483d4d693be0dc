// Test helper: splitting the '|'- and ','-separated lines of the committed
// cross-check fixtures.
#ifndef QV_TESTS_SUPPORT_FIXTURETEXT_H
#define QV_TESTS_SUPPORT_FIXTURETEXT_H

#include <sstream>
#include <string>
#include <vector>

namespace qvtest {

// Fields of text between separators; a trailing separator yields a last,
// empty field, so every line of a table has its full column count.
inline std::vector<std::string> SplitFields(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(text);
  while (std::getline(in, field, sep)) out.push_back(field);
  if (!text.empty() && text.back() == sep) out.push_back("");
  return out;
}

// Words of a text separated by white space.
inline std::vector<std::string> SplitWords(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

}  // namespace qvtest

#endif
