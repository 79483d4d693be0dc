// Predicted water sites: the score interpolated at every cluster centre and
// the "tarnu.pdb" and "tarnu.log" files.
#ifndef TARNU_SITE_OUTPUT_H
#define TARNU_SITE_OUTPUT_H

#include <ostream>
#include <vector>

#include "grid_scoring.h"
#include "mean_shift.h"
#include "probe_grid.h"

// Corner records of the centre being interpolated: coordinates, score and
// distance from the centre, at most 8 corners.
extern double gv_x[8];
extern double gv_y[8];
extern double gv_z[8];
extern double gv_pmf[8];
extern double gv_d[8];

// Half-width of the box around a centre whose grid points are its corners
// (strict), and the cell edge of the interpolation.
constexpr double kCornerHalfWidth = 0.5;
constexpr double kCornerCellEdge = 0.5;

// Grid points that serve as the corners of the centre c, in point order:
// every point with |coordinate - c| < 0.5 on all three axes. Per axis that
// is 1 or 2 grid coordinates, so the set has 1, 2, 4 or 8 points. When an
// axis holds another number of coordinates (neighbouring coordinates a
// rounding error closer than 0.5 A can give 3; a centre off the grid gives
// 0), that axis keeps instead the coordinate equal to the centre's if there
// is one, else the two coordinates nearest to it (the one nearest alone
// when none lies within 0.5 A; ties go to the lower index); the corners are
// then the product of the kept coordinates, again 1, 2, 4 or 8 points.
std::vector<int> corner_points(const ProbeGrid& grid, const double c[3], Engine engine);

// Interpolated score at c from its corners (the corner arrays above are
// filled and sorted on the way); 0 on an empty grid.
double site_value(const ProbeGrid& grid, const double c[3], Engine engine);

// One site value per centre, in centre order.
std::vector<double> site_values(const ProbeGrid& grid, const Clusters& clusters, Engine engine);

// Every coordinate and site value fills exactly 8 columns, right-aligned:
// fixed notation with 3 decimals when that fits (-999.999 to 9999.999),
// else with the most decimals that fit (10000.00, -1000.00, 123456.7,
// 99999999), else in exponent notation (1.00e+08, -1.0e+07, 1.5e+300).
// A value written with fewer than 3 decimals gets a warning naming its
// cluster and field, so a wide value never shifts the columns after it.
// NaN and infinities are written "nan", "inf" and "-inf" in the 8 columns.

// "REMARK   PREDICTED WATER SITE", then one HOH oxygen per centre: x, y, z
// in columns 31-38, 39-46, 47-54 (residue numbers from 1000 on widen their
// field and shift the rest of the line one column).
void write_sites_pdb(std::ostream& out, const Clusters& clusters);
// "Cluster  k  x y z value" per centre; a centre beyond the end of values
// gets the value 0.000.
void write_sites_log(std::ostream& out, const Clusters& clusters,
                     const std::vector<double>& values);

#endif
