#pragma once

#include <string_view>

namespace engine {

// The tables one store keeps in the save database and the version of their layout. The store
// creates them with createSql; the save is checked against exactly that text when it opens.
struct SaveSchema {
    // Key of the store's row in schema_versions ("inventory").
    std::string_view component;
    int version = 0;
    std::string_view createSql;
    // What the tables hold, for messages: "the inventory", "progress".
    std::string_view holds;
    // Saves made before the store existed lack it, and lose nothing by that (reminders are
    // set again). Any other store missing beside one that holds rows is a part of the save
    // that was lost.
    bool mayBeAbsent = false;
};

}  // namespace engine
