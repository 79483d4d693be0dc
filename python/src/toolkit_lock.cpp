// The toolkit lock, the output capture and the forwarding to logging.
#include "toolkit_lock.h"

#include <iostream>
#include <vector>

namespace py = pybind11;

namespace qvpy {

namespace {

const char kBanner[] = "-+-+-+-+-+-+-+-+-+-  QvErrorLog  -+-+-+-+-+-+-+-+-+-";

// The captured text cut before every error-log banner; text before the first
// banner (messages printed outside the log) is a report of its own.
std::vector<std::string> Reports(const std::string& text) {
  std::vector<std::string> reports;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t next = text.find(kBanner, start + 1);
    if (next == std::string::npos) next = text.size();
    std::string report = text.substr(start, next - start);
    const std::size_t last = report.find_last_not_of(" \n");
    if (last != std::string::npos) reports.push_back(report.substr(0, last + 1));
    start = next;
  }
  return reports;
}

}  // namespace

std::mutex& ToolkitMutex() {
  static std::mutex mutex;
  return mutex;
}

ToolkitSession::ToolkitSession(bool gilHeld) : lock_(ToolkitMutex(), std::try_to_lock) {
  if (!lock_.owns_lock()) {
    if (gilHeld) {
      py::gil_scoped_release nogil;
      lock_.lock();
    } else {
      lock_.lock();
    }
  }
  savedClog_ = std::clog.rdbuf(captured_.rdbuf());
  savedCout_ = std::cout.rdbuf(captured_.rdbuf());
}

ToolkitSession::~ToolkitSession() {
  std::cout.rdbuf(savedCout_);
  std::clog.rdbuf(savedClog_);
}

void ForwardLog(const std::string& text) {
  if (text.empty()) return;
  py::object logger = py::module_::import("logging").attr("getLogger")("quorvix");
  for (const std::string& report : Reports(text)) {
    const bool fatal = report.find("qvFatal:") != std::string::npos;
    logger.attr(fatal ? "error" : "warning")("%s", report);
  }
}

}  // namespace qvpy
