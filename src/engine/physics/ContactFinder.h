#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/TriggerShape.h"

namespace engine {

// Finds which triggers overlap at each fixed step and how that changed since the step before.
// Work grows with the number of triggers and contacts, not with their square: triggers are
// binned into a hashed uniform grid sized after the triggers themselves, and contacts are
// sorted by counting, so hundreds or thousands of fish stay cheap. The few triggers far larger
// than the rest (a zone over much of the screen) skip the grid and are tested against every
// other trigger. Buffers are kept between steps, so a steady scene allocates nothing.
class ContactFinder {
  public:
    struct Proxy {
        // The same collider keeps its id from step to step.
        std::uint32_t id = 0;
        int layer = 0;
        TriggerShape shape;
    };

    // idA < idB.
    struct Pair {
        std::uint32_t idA = 0;
        std::uint32_t idB = 0;
        auto operator<=>(const Pair&) const = default;
    };

    // Proxies touch when their layers touch in the matrix and their shapes overlap (edges that
    // only meet count). A proxy on a layer outside 0..31, or whose id was already given this
    // step, is logged and left out; so is one with an empty shape, logged when it was made.
    // Leaving a proxy out ends its contacts.
    void Step(std::span<const Proxy> proxies, const LayerMatrix& layers);

    // The contacts of the last step, each list sorted by (idA, idB).
    std::span<const Pair> Began() const { return began; }
    std::span<const Pair> Stayed() const { return stayed; }
    std::span<const Pair> Ended() const { return ended; }

  private:
    struct Keyed {
        std::uint32_t id;
        std::uint32_t index;
    };
    struct Item {
        TriggerShape::Aabb box;
        const TriggerShape* shape;
        std::uint32_t id;
        std::uint32_t mask;
        std::int32_t cellX0;
        std::int32_t cellY0;
        std::int32_t cellX1;
        std::int32_t cellY1;
        std::uint32_t layer;
        bool large;
    };
    // One trigger's share of one grid cell, holding what the pair tests need so that a bucket
    // is read front to back.
    struct Cell {
        TriggerShape::Aabb box;
        std::int32_t x;
        std::int32_t y;
        std::uint32_t item;
        std::uint8_t layer;
        // The trigger's leftmost column and bottom row of cells.
        bool firstColumn;
        bool firstRow;
    };
    // Indices into items, first < second (so the ids are in order too).
    struct ItemPair {
        std::uint32_t first;
        std::uint32_t second;
    };

    void CollectItems(std::span<const Proxy> proxies, const LayerMatrix& layers);
    void SortKeysById();
    void PlaceInGrid();
    void FindPairsInGrid();
    void FindPairsOfLargeItems();
    void TestPair(std::uint32_t first, std::uint32_t second);
    void SortFoundPairs();
    void DiffWithPreviousStep();

    std::vector<Keyed> keys;
    std::vector<Keyed> keyScratch;
    std::vector<Item> items;
    std::vector<std::uint32_t> largeItems;
    std::vector<std::uint32_t> bucketStarts;
    std::vector<std::uint32_t> cellBuckets;
    std::vector<Cell> cells;
    std::vector<ItemPair> found;
    std::vector<ItemPair> foundScratch;
    std::vector<std::uint32_t> counts;
    std::vector<Pair> previous;
    std::vector<Pair> current;
    std::vector<Pair> began;
    std::vector<Pair> stayed;
    std::vector<Pair> ended;
};

}  // namespace engine
