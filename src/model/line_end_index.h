#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "src/model/border_line.h"

// Finds the lines a line can absorb by their ends. Ends are filed in buckets far wider than the
// host's tolerance, so two ends equal within it lie in the same or neighbouring buckets; every
// candidate is then tested exactly. Lines too far out (or not finite) for buckets, and short runs,
// are searched one by one.
class LineEndIndex {
public:
  explicit LineEndIndex(const std::vector<CGmLine> &lines);

  // The highest living line below `below` that the line at `current` can absorb; -1 if none.
  // Lines at `current` and above are never asked about again.
  int nextAbsorbed(int current, int below, const std::vector<char> &alive);

private:
  using Key = std::pair<std::int64_t, std::int64_t>;

  // Line positions by bucket, each bucket's in ascending order; a bucket's end shrinks as its
  // last positions die. Buckets are found by key through an open-addressing hash table.
  struct Buckets {
    std::vector<Key> keys;
    std::vector<int> positions;
    std::vector<std::size_t> begins;
    std::vector<std::size_t> ends;
    std::vector<std::uint32_t> slots; // bucket + 1 by hash, 0 where free
    std::size_t mask = 0;

    void file(const std::vector<CGmLine> &lines, DPoint3d CGmLine::*end);
    // The bucket of a key, or none.
    std::optional<std::size_t> find(const Key &key) const;

  private:
    std::size_t slotOf(const Key &key) const;
  };

  int bestNear(Buckets &buckets, const DPoint3d &point, int current, int below, int best,
               const std::vector<char> &alive);

  const std::vector<CGmLine> &lines_;
  bool fileable_ = false;
  bool filed_ = false;
  Buckets byStart_;
  Buckets byEnd_;
};
