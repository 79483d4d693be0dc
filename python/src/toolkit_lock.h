// The one lock around every toolkit call from Python, the capture of what the
// toolkit writes to std::clog and std::cout during the call, and its hand-over
// to Python's logging module (logger "quorvix").
#ifndef QV_PYTHON_TOOLKIT_LOCK_H
#define QV_PYTHON_TOOLKIT_LOCK_H

#include <pybind11/pybind11.h>

#include <mutex>
#include <sstream>
#include <streambuf>
#include <string>
#include <type_traits>
#include <utility>

namespace qvpy {

// The toolkit is single-threaded and keeps process-wide state (tables loaded
// on first use, the error log, format option bits): one mutex serialises it.
std::mutex& ToolkitMutex();

// Holds the toolkit mutex and redirects std::clog and std::cout into a
// string for its lifetime. Code run under it must not touch Python. When the
// calling thread holds the GIL and the mutex is busy, the GIL is released
// while waiting, so the thread that holds the mutex can finish.
class ToolkitSession {
 public:
  explicit ToolkitSession(bool gilHeld);
  ~ToolkitSession();
  ToolkitSession(const ToolkitSession&) = delete;
  ToolkitSession& operator=(const ToolkitSession&) = delete;

  std::string Text() const { return captured_.str(); }

 private:
  std::unique_lock<std::mutex> lock_;
  std::ostringstream captured_;
  std::streambuf* savedClog_;
  std::streambuf* savedCout_;
};

// Passes captured toolkit output to logging.getLogger("quorvix"), one record
// per error-log report: qvFatal reports at ERROR, the others at WARNING.
// Needs the GIL.
void ForwardLog(const std::string& text);

// Runs fn() under a ToolkitSession and forwards what it wrote. With
// releaseGil the GIL is let go for the whole call (long calls: reading,
// matching, prediction); otherwise only while waiting for the mutex.
template <class Fn>
auto Locked(Fn&& fn, bool releaseGil = false) -> decltype(fn()) {
  using Result = decltype(fn());
  std::string log;
  const auto run = [&]() -> Result {
    ToolkitSession session(!releaseGil);
    // The text is taken on every way out, also when fn throws.
    struct Take {
      ToolkitSession& s;
      std::string& out;
      ~Take() { out = s.Text(); }
    } take{session, log};
    return fn();
  };
  const auto call = [&]() -> Result {
    if (!releaseGil) return run();
    pybind11::gil_scoped_release nogil;
    return run();
  };
  try {
    if constexpr (std::is_void_v<Result>) {
      call();
      ForwardLog(log);
    } else {
      Result result = call();
      ForwardLog(log);
      return result;
    }
  } catch (...) {
    ForwardLog(log);
    throw;
  }
}

}  // namespace qvpy

#endif
