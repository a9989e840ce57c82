/*
 * Holds a fixed table of picture layouts, one row per picture set, and finds a row by the last
 * part of its art prefix. The rows are compile-time constants, so a pointer handed out by the
 * lookup stays valid for the whole run and callers may keep it.
 */
#include "content/FishLook.h"

#include <array>

namespace gillwick::content {
namespace {

// Measured from the pictures in assets/art (see assets/art/CATALOGUE.md).
constexpr std::array LOOKS{
    FishLook{"fish/mainfish1", {320, 200}, {104, 100}, {226, 122}, {270, 118}},
    FishLook{"fish/mainfish2", {320, 200}, {104, 100}, {228, 124}, {274, 119}},
    FishLook{"fish/mainfish3", {320, 200}, {104, 104}, {226, 126}, {272, 121}},
    FishLook{"fish/fishsimple", {320, 200}, {106, 102}, {226, 120}, {270, 117}},
    FishLook{"fish/fishsimple2", {320, 200}, {106, 102}, {226, 120}, {270, 117}},
    FishLook{"fish/fishgold", {320, 200}, {112, 100}, {232, 122}, {272, 119}},
    FishLook{"fish/fishcock", {320, 200}, {118, 100}, {236, 116}, {272, 114}},
    FishLook{"fish/fishcandy", {320, 200}, {104, 100}, {232, 124}, {276, 117}},
    FishLook{"fish/fishscalar", {320, 260}, {130, 130}, {250, 138}, {274, 136}},
    FishLook{"fish/fishdark", {320, 200}, {108, 104}, {226, 124}, {274, 119}},
    FishLook{"fish/fishzebra", {320, 200}, {106, 102}, {228, 118}, {274, 115}},
    FishLook{"fish/fishmoon", {320, 260}, {120, 130}, {248, 144}, {274, 140}},
    FishLook{"fish/freezefish", {320, 200}, {106, 102}, {228, 122}, {272, 119}},
    FishLook{"fish/predator", {320, 200}, {96, 100}, {214, 124}, {292, 116}},
    FishLook{"danger/shark", {480, 240}, {128, 120}, {372, 126}, {448, 118}},
};

}  // namespace

const FishLook* FishLook::Find(std::string_view name) {
    for (const FishLook& look : LOOKS) {
        std::string_view art = look.art;
        // For "fish/fishgold" the slash is at index 4, so "fishgold" is compared, letter case
        // included. A prefix without a slash would also work: rfind gives npos, adding 1 wraps to
        // 0, and the whole prefix is compared.
        if (art.substr(art.rfind('/') + 1) == name) {
            return &look;
        }
    }
    return nullptr;
}

}  // namespace gillwick::content
