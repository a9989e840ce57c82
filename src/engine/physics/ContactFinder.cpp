#include "engine/physics/ContactFinder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <span>
#include <string>
#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Grid cells are this many times the mean trigger size: a fish then spans one to four cells
// and shares a cell with only its close neighbours.
constexpr float CELL_SIZE_PER_MEAN_EXTENT = 2.0f;
// Keeps points and specks from splitting the world into more cells than a coordinate holds.
constexpr float MIN_CELL_SIZE = 1e-3f;
// Cell coordinates stay in this range, so a trigger flung far away cannot overflow them; such
// triggers share the border cells, which costs time but never a contact.
constexpr float MAX_CELL_COORDINATE = 1073741824.0f;
// A trigger that would cover more cells than this (a whole-screen zone among small fish) is
// tested against every other trigger instead.
constexpr std::int64_t MAX_CELLS_PER_ITEM = 64;

bool AabbsOverlap(const TriggerShape::Aabb& a, const TriggerShape::Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

std::int32_t CellCoordinate(float v, float scale) {
    float scaled = std::clamp(v * scale, -MAX_CELL_COORDINATE, MAX_CELL_COORDINATE);
    auto cell = static_cast<std::int32_t>(scaled);
    return static_cast<float>(cell) > scaled ? cell - 1 : cell;
}

std::uint32_t Bucket(std::int32_t x, std::int32_t y, std::uint32_t shift) {
    std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
                        static_cast<std::uint32_t>(y);
    return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15ull) >> shift);
}

// Counting sorts here count slot s at index s + 1. Replacing every entry by the sum of those
// before it then puts the start of slot s at index s + 1, where placing an element advances it.
void CountsToStarts(std::span<std::uint32_t> counts) {
    std::uint32_t sum = 0;
    for (std::uint32_t& count : counts) {
        std::uint32_t slot = count;
        count = sum;
        sum += slot;
    }
}

}  // namespace

void ContactFinder::Step(std::span<const Proxy> proxies, const LayerMatrix& layers) {
    CollectItems(proxies, layers);
    found.clear();
    PlaceInGrid();
    FindPairsInGrid();
    FindPairsOfLargeItems();
    SortFoundPairs();
    DiffWithPreviousStep();
}

// Items are kept in id order, so pairs of item indices sort exactly like pairs of ids.
void ContactFinder::CollectItems(std::span<const Proxy> proxies, const LayerMatrix& layers) {
    keys.clear();
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        const Proxy& proxy = proxies[i];
        if (!LayerMatrix::IsLayer(proxy.layer)) {
            Log::ErrorOnce("ContactFinder: trigger " + std::to_string(proxy.id) + " is on layer " +
                           std::to_string(proxy.layer) + ", outside 0.." +
                           std::to_string(LayerMatrix::LAYER_COUNT - 1) + "; it touches nothing");
            continue;
        }
        if (!proxy.shape.IsEmpty()) {
            keys.push_back({proxy.id, static_cast<std::uint32_t>(i)});
        }
    }
    SortKeysById();
    items.clear();
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const Proxy& proxy = proxies[keys[k].index];
        if (k > 0 && keys[k - 1].id == proxy.id) {
            Log::ErrorOnce("ContactFinder: trigger id " + std::to_string(proxy.id) +
                           " is given more than once in one step; only the first one touches");
            continue;
        }
        Item item{};
        item.box = proxy.shape.Bounds();
        item.shape = &proxy.shape;
        item.id = proxy.id;
        item.mask = layers.Mask(proxy.layer);
        item.layer = static_cast<std::uint32_t>(proxy.layer);
        items.push_back(item);
    }
}

// Radix sort, stable, so that of two proxies with one id the earlier one wins. Bytes that are
// the same in every id (the high bytes when ids are small) cost no pass.
void ContactFinder::SortKeysById() {
    std::uint32_t varying = 0;
    for (const Keyed& key : keys) {
        varying |= key.id ^ keys.front().id;
    }
    keyScratch.resize(keys.size());
    for (int shift = 0; shift < 32; shift += 8) {
        if (((varying >> shift) & 0xFFu) == 0) {
            continue;
        }
        std::array<std::uint32_t, 257> starts{};
        for (const Keyed& key : keys) {
            ++starts[((key.id >> shift) & 0xFFu) + 1];
        }
        CountsToStarts(starts);
        for (const Keyed& key : keys) {
            keyScratch[starts[((key.id >> shift) & 0xFFu) + 1]++] = key;
        }
        keys.swap(keyScratch);
    }
}

void ContactFinder::PlaceInGrid() {
    largeItems.clear();
    cellBuckets.clear();
    double extentSum = 0.0;
    for (const Item& item : items) {
        extentSum += std::max(item.box.max.x - item.box.min.x, item.box.max.y - item.box.min.y);
    }
    float meanExtent =
        items.empty() ? 0.0f : static_cast<float>(extentSum / static_cast<double>(items.size()));
    float cellScale = 1.0f / std::max(meanExtent * CELL_SIZE_PER_MEAN_EXTENT, MIN_CELL_SIZE);

    // About two buckets per trigger: few unrelated cells share a bucket, and the bucket table
    // stays small enough to be cheap to clear. Cells per trigger average a few at most, since
    // the cell size follows the mean trigger size.
    std::size_t bucketCount = std::bit_ceil(std::max<std::size_t>(2, items.size() * 2));
    auto bucketShift = 64u - static_cast<std::uint32_t>(std::countr_zero(bucketCount));
    bucketStarts.assign(bucketCount + 1, 0);
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        item.cellX0 = CellCoordinate(item.box.min.x, cellScale);
        item.cellY0 = CellCoordinate(item.box.min.y, cellScale);
        item.cellX1 = CellCoordinate(item.box.max.x, cellScale);
        item.cellY1 = CellCoordinate(item.box.max.y, cellScale);
        std::int64_t covered = (std::int64_t{item.cellX1} - item.cellX0 + 1) *
                               (std::int64_t{item.cellY1} - item.cellY0 + 1);
        item.large = covered > MAX_CELLS_PER_ITEM;
        if (item.large) {
            largeItems.push_back(i);
            continue;
        }
        for (std::int32_t y = item.cellY0; y <= item.cellY1; ++y) {
            for (std::int32_t x = item.cellX0; x <= item.cellX1; ++x) {
                std::uint32_t bucket = Bucket(x, y, bucketShift);
                cellBuckets.push_back(bucket);
                ++bucketStarts[bucket + 1];
            }
        }
    }
    CountsToStarts(bucketStarts);
    // Filling moves slot b + 1 from where bucket b begins to where it ends, which is where
    // bucket b + 1 begins: afterwards slot b holds the start of bucket b. Every cell is written,
    // so resizing may keep the old contents.
    cells.resize(cellBuckets.size());
    std::size_t next = 0;
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.large) {
            continue;
        }
        for (std::int32_t y = item.cellY0; y <= item.cellY1; ++y) {
            for (std::int32_t x = item.cellX0; x <= item.cellX1; ++x) {
                Cell& cell = cells[bucketStarts[cellBuckets[next++] + 1]++];
                cell.box = item.box;
                cell.x = x;
                cell.y = y;
                cell.item = i;
                cell.layer = static_cast<std::uint8_t>(item.layer);
                cell.firstColumn = x == item.cellX0;
                cell.firstRow = y == item.cellY0;
            }
        }
    }
}

// Two triggers sharing several cells are tested only in the cell holding the lower-left
// corner of where their bounds cross: the cell in the first column of one of them and the
// first row of one of them.
void ContactFinder::FindPairsInGrid() {
    std::size_t bucketCount = bucketStarts.size() - 1;
    std::uint32_t start = 0;
    for (std::size_t bucket = 0; bucket < bucketCount; ++bucket) {
        std::uint32_t end = bucketStarts[bucket + 1];
        for (std::uint32_t i = start; i + 1 < end; ++i) {
            const Cell& a = cells[i];
            std::uint32_t mask = items[a.item].mask;
            for (std::uint32_t j = i + 1; j < end; ++j) {
                const Cell& b = cells[j];
                if (b.x != a.x || b.y != a.y || !((mask >> b.layer) & 1u) ||
                    !AabbsOverlap(a.box, b.box)) {
                    continue;
                }
                if ((a.firstColumn || b.firstColumn) && (a.firstRow || b.firstRow)) {
                    TestPair(a.item, b.item);
                }
            }
        }
        start = end;
    }
}

void ContactFinder::FindPairsOfLargeItems() {
    for (std::uint32_t large : largeItems) {
        const Item& a = items[large];
        for (std::uint32_t other = 0; other < items.size(); ++other) {
            const Item& b = items[other];
            if (other == large || (b.large && other < large)) {
                continue;
            }
            if ((a.mask >> b.layer) & 1u && AabbsOverlap(a.box, b.box)) {
                TestPair(large, other);
            }
        }
    }
}

void ContactFinder::TestPair(std::uint32_t first, std::uint32_t second) {
    if (TriggerShape::Overlaps(*items[first].shape, *items[second].shape)) {
        found.push_back({std::min(first, second), std::max(first, second)});
    }
}

// Two counting passes (by second item, then stably by first) put the pairs in id order in
// time linear in items and pairs.
void ContactFinder::SortFoundPairs() {
    foundScratch.resize(found.size());
    counts.assign(items.size() + 1, 0);
    for (const ItemPair& pair : found) {
        ++counts[pair.second + 1];
    }
    CountsToStarts(counts);
    for (const ItemPair& pair : found) {
        foundScratch[counts[pair.second + 1]++] = pair;
    }
    counts.assign(items.size() + 1, 0);
    for (const ItemPair& pair : foundScratch) {
        ++counts[pair.first + 1];
    }
    CountsToStarts(counts);
    for (const ItemPair& pair : foundScratch) {
        found[counts[pair.first + 1]++] = pair;
    }
    current.clear();
    for (const ItemPair& pair : found) {
        current.push_back({items[pair.first].id, items[pair.second].id});
    }
}

void ContactFinder::DiffWithPreviousStep() {
    began.clear();
    stayed.clear();
    ended.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < previous.size() && j < current.size()) {
        if (previous[i] < current[j]) {
            ended.push_back(previous[i++]);
        } else if (current[j] < previous[i]) {
            began.push_back(current[j++]);
        } else {
            stayed.push_back(current[j++]);
            ++i;
        }
    }
    ended.insert(ended.end(), previous.begin() + static_cast<std::ptrdiff_t>(i), previous.end());
    began.insert(began.end(), current.begin() + static_cast<std::ptrdiff_t>(j), current.end());
    previous.swap(current);
}

}  // namespace engine
