#include "src/model/line_end_index.h"

#include <cmath>

namespace {

constexpr double kBucketsPerPoint = 1024.0;
constexpr double kFileableLimit = 1e12;
// Runs up to this many lines, a table row's for one, are searched one by one: filing them would
// cost more than the search.
constexpr std::size_t kSearchedOneByOne = 32;
// How near a bucket's edge (in bucket widths) an end must lie to look into the neighbour.
constexpr double kEdgeMargin = 1e-6;
static_assert(fc_nearZeroP * kBucketsPerPoint < kEdgeMargin);

bool fileable(const DPoint3d &point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::fabs(point.x) < kFileableLimit &&
         std::fabs(point.y) < kFileableLimit;
}

// A coordinate in bucket widths. Buckets are centred on multiples of their width, where table
// coordinates mostly lie, so that an end seldom needs a look into a neighbour.
double scaled(double coordinate) { return coordinate * kBucketsPerPoint + 0.5; }

std::pair<std::int64_t, std::int64_t> keyOf(const DPoint3d &point) {
  return {static_cast<std::int64_t>(std::floor(scaled(point.x))),
          static_cast<std::int64_t>(std::floor(scaled(point.y)))};
}

// The neighbouring buckets worth a look along one axis: -1, 0 or +1 beside the own one.
std::pair<int, int> reachOf(double coordinate) {
  const double inBuckets = scaled(coordinate);
  const double within = inBuckets - std::floor(inBuckets);
  return {within < kEdgeMargin ? -1 : 0, within > 1.0 - kEdgeMargin ? 1 : 0};
}

} // namespace

LineEndIndex::LineEndIndex(const std::vector<CGmLine> &lines) : lines_(lines) {
  if (lines.size() <= kSearchedOneByOne) {
    return;
  }
  for (const CGmLine &line : lines) {
    if (!fileable(line.start) || !fileable(line.end)) {
      return;
    }
  }
  fileable_ = true;
}

int LineEndIndex::nextAbsorbed(int current, int below, const std::vector<char> &alive) {
  const CGmLine &line = lines_[current];
  // Lines of a run mostly join the one next to them: the nearest line below, when it can be
  // absorbed, is the highest, and needs no buckets.
  if (below > 0 && alive[below - 1] && line.CanMerge(lines_[below - 1])) {
    return below - 1;
  }
  if (!fileable_) {
    for (int i = below - 2; i >= 0; --i) {
      if (alive[i] && line.CanMerge(lines_[i])) {
        return i;
      }
    }
    return -1;
  }
  if (below <= 1) {
    return -1;
  }
  // Filed at the first search that needs them. The lines changed since (joined ones and those
  // at current and above) are never candidates.
  if (!filed_) {
    byStart_.file(lines_, &CGmLine::start);
    byEnd_.file(lines_, &CGmLine::end);
    filed_ = true;
  }
  int best = -1;
  best = bestNear(byEnd_, line.start, current, below, best, alive);
  best = bestNear(byStart_, line.end, current, below, best, alive);
  return best;
}

void LineEndIndex::Buckets::file(const std::vector<CGmLine> &lines, DPoint3d CGmLine::*end) {
  std::size_t size = 8;
  while (size < 2 * lines.size()) {
    size *= 2;
  }
  slots.assign(size, 0);
  mask = size - 1;
  std::vector<std::uint32_t> bucketOfLine;
  bucketOfLine.reserve(lines.size());
  std::vector<std::size_t> counts;
  for (const CGmLine &line : lines) {
    const Key key = keyOf(line.*end);
    const std::size_t slot = slotOf(key);
    if (slots[slot] == 0) {
      keys.push_back(key);
      counts.push_back(0);
      slots[slot] = static_cast<std::uint32_t>(keys.size());
    }
    bucketOfLine.push_back(slots[slot] - 1);
    ++counts[slots[slot] - 1];
  }
  begins.reserve(keys.size());
  std::size_t filled = 0;
  for (std::size_t count : counts) {
    begins.push_back(filled);
    filled += count;
  }
  ends = begins;
  positions.resize(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    positions[ends[bucketOfLine[i]]++] = static_cast<int>(i);
  }
}

std::size_t LineEndIndex::Buckets::slotOf(const Key &key) const {
  std::uint64_t hash = static_cast<std::uint64_t>(key.first) * 0x9E3779B97F4A7C15u ^
                       static_cast<std::uint64_t>(key.second) * 0xC2B2AE3D27D4EB4Fu;
  hash ^= hash >> 29;
  std::size_t slot = static_cast<std::size_t>(hash) & mask;
  while (slots[slot] != 0 && keys[slots[slot] - 1] != key) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

std::optional<std::size_t> LineEndIndex::Buckets::find(const Key &key) const {
  const std::uint32_t found = slots[slotOf(key)];
  if (found == 0) {
    return std::nullopt;
  }
  return found - 1;
}

int LineEndIndex::bestNear(Buckets &buckets, const DPoint3d &point, int current, int below,
                           int best, const std::vector<char> &alive) {
  if (!fileable(point)) {
    return best;
  }
  const Key centre = keyOf(point);
  const auto [fromX, toX] = reachOf(point.x);
  const auto [fromY, toY] = reachOf(point.y);
  for (int dx = fromX; dx <= toX; ++dx) {
    for (int dy = fromY; dy <= toY; ++dy) {
      const std::optional<std::size_t> bucket =
          buckets.find({centre.first + dx, centre.second + dy});
      if (!bucket) {
        continue;
      }
      const std::size_t begin = buckets.begins[*bucket];
      std::size_t &end = buckets.ends[*bucket];
      while (end > begin &&
             (buckets.positions[end - 1] >= current || !alive[buckets.positions[end - 1]])) {
        --end;
      }
      for (std::size_t at = end; at > begin && buckets.positions[at - 1] > best; --at) {
        const int position = buckets.positions[at - 1];
        if (position < below && alive[position] && lines_[current].CanMerge(lines_[position])) {
          best = position;
          break;
        }
      }
    }
  }
  return best;
}
