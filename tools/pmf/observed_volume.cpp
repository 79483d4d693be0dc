// Volumes of distance shells inside the window where waters were recorded.
#include "observed_volume.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "pmf_potential.h"

namespace {

// Used only to rebuild each bin's radial bounds from Dmin; the bins found through BinOf are taken
// to be this wide.
constexpr double kBinWidth = 0.1;

bool Column(const std::string& line, std::size_t from, double& out) {
  // Reads eight columns from `from`. The caller's 54-character check covers the last field, which
  // starts at 46.
  const std::string field = line.substr(from, 8);
  char* end = nullptr;
  out = std::strtod(field.c_str(), &end);
  return end != field.c_str();
}

// Element of an ATOM/HETATM line: columns 77-78, else the atom name's first
// letter that is not a digit.
std::string Element(const std::string& line) {
  // Columns 77-78 are indices 76 and 77, so the line needs at least 78 characters.
  std::string e = line.size() >= 78 ? line.substr(76, 2) : std::string();
  e.erase(0, e.find_first_not_of(' '));
  // For an all-blank field, the first erase already empties e, and npos + 1 wraps to 0, so this
  // erase is harmless.
  e.erase(e.find_last_not_of(' ') + 1);
  if (e.empty()) {
    const std::string name = line.substr(12, 4);
    // Skips leading digits and spaces; for example, the name " 1HB" gives "H".
    const std::size_t at = name.find_first_not_of(" 0123456789");
    if (at != std::string::npos) e = name.substr(at, 1);
  }
  return e;
}

}  // namespace

bool ReadHeteroAtoms(const std::string& path, std::vector<Vec3>& out) {
  std::ifstream in(path);
  // Only an unreadable file fails. A file with no qualifying lines succeeds and adds nothing.
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 54 || line.compare(0, 6, "HETATM") != 0) continue;
    std::string res = line.substr(17, 3);
    res.erase(0, res.find_first_not_of(' '));
    if (res == "HOH" || res == "WAT" || res == "DOD") continue;
    const std::string e = Element(line);
    if (e == "H" || e == "D") continue;
    Vec3 p;
    // An atom is kept only when all three coordinates parse.
    if (Column(line, 30, p[0]) && Column(line, 38, p[1]) && Column(line, 46, p[2])) out.push_back(p);
  }
  return true;
}

void AddObservedVolumes(const std::vector<ClassedAtom>& atoms, const ObservationWindow& window,
                        double low, double high, PairHistogram& histogram) {
  const double h = window.spacing;
  // The negated form also rejects a NaN spacing, not just zero or negative values.
  if (!(h > 0.0) || atoms.empty()) return;
  // The lattice must reach both the histogram's last bin and the outer edge of the reference
  // shell.
  const double reach = std::max(high, histogram.Dmax());
  // A lattice over the atoms' box widened by the reach; a point is inside the
  // window when a source lies within the radius.
  Vec3 lo = atoms[0].xyz, hi = atoms[0].xyz;
  for (const ClassedAtom& a : atoms)
    for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], a.xyz[i]), hi[i] = std::max(hi[i], a.xyz[i]);
  int n[3];
  for (int i = 0; i < 3; ++i) {
    lo[i] -= reach + h;
    // Example: atoms spanning x 0..10 with reach 6 and h 0.5 give lo -6.5 and n = 46 + 1 = 47. The
    // last point, at 16.5, equals hi + reach + h.
    n[i] = static_cast<int>(std::ceil((hi[i] + reach + h - lo[i]) / h)) + 1;
  }
  const auto index = [&](int i, int j, int k) {
    return (static_cast<std::size_t>(i) * n[1] + j) * n[2] + k;
  };
  std::vector<unsigned char> inside(static_cast<std::size_t>(n[0]) * n[1] * n[2], 0);
  const double r2 = window.radius * window.radius;
  for (const Vec3& s : window.sources) {
    int from[3], to[3];
    for (int i = 0; i < 3; ++i) {
      // Only lattice points in the cube around the source are tested, clamped to the lattice.
      from[i] = std::max(0, static_cast<int>(std::ceil((s[i] - window.radius - lo[i]) / h)));
      to[i] = std::min(n[i] - 1, static_cast<int>(std::floor((s[i] + window.radius - lo[i]) / h)));
    }
    for (int i = from[0]; i <= to[0]; ++i)
      for (int j = from[1]; j <= to[1]; ++j)
        for (int k = from[2]; k <= to[2]; ++k) {
          const double dx = lo[0] + i * h - s[0], dy = lo[1] + j * h - s[1], dz = lo[2] + k * h - s[2];
          if (dx * dx + dy * dy + dz * dz <= r2) inside[index(i, j, k)] = 1;
        }
  }
  const int bins = histogram.Bins();
  std::vector<double> all(static_cast<std::size_t>(bins) + 1), seen(all.size());
  for (const ClassedAtom& a : atoms) {
    // Atoms whose class lies outside 1..Classes() add no volume.
    if (a.cls < 1 || a.cls > histogram.Classes()) continue;
    std::fill(all.begin(), all.end(), 0.0);
    std::fill(seen.begin(), seen.end(), 0.0);
    int from[3], to[3];
    for (int i = 0; i < 3; ++i) {
      from[i] = std::max(0, static_cast<int>(std::ceil((a.xyz[i] - reach - lo[i]) / h)));
      to[i] = std::min(n[i] - 1, static_cast<int>(std::floor((a.xyz[i] + reach - lo[i]) / h)));
    }
    // Slot `bins` collects the reference shell.
    for (int i = from[0]; i <= to[0]; ++i)
      for (int j = from[1]; j <= to[1]; ++j)
        for (int k = from[2]; k <= to[2]; ++k) {
          const double dx = lo[0] + i * h - a.xyz[0], dy = lo[1] + j * h - a.xyz[1],
                       dz = lo[2] + k * h - a.xyz[2];
          const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
          const double in = inside[index(i, j, k)];
          const int bin = histogram.BinOf(r);
          // A negative bin leaves the point out of the per-bin counts.
          if (bin >= 0) all[bin] += 1.0, seen[bin] += in;
          // The reference shell [low, high) is counted separately, so one point can count in both
          // a bin and the shell.
          if (r >= low && r < high) all[bins] += 1.0, seen[bins] += in;
        }
    for (int k = 0; k <= bins; ++k) {
      // Bin k spans Dmin + 0.1k to Dmin + 0.1(k+1), with the last bin cut at Dmax. Slot `bins`
      // spans [low, high).
      const double a0 = k < bins ? histogram.Dmin() + kBinWidth * k : low;
      const double a1 = k < bins ? std::min(histogram.Dmin() + kBinWidth * (k + 1), histogram.Dmax())
                                 : high;
      const double volume = a1 > a0 ? ShellVolume(a0, a1) : 0.0;
      // The lattice estimates only the fraction of a shell inside the window; the volume itself is
      // the exact shell volume. A shell with no lattice points contributes 0.
      const double fraction = all[k] > 0.0 ? seen[k] / all[k] : 0.0;
      if (k < bins)
        histogram.AddVolume(a.cls, k, fraction * volume);
      else
        histogram.AddShellVolume(a.cls, fraction * volume);
    }
  }
}
