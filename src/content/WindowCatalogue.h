#pragma once

namespace gillwick::content {

// Every window template of the game under its resource path ("Prefabs/Menu/MainScreen"...).
// Screens that are not built yet stand in as a titled panel whose close control raises the
// event their real screen closes with.
class WindowCatalogue {
  public:
    static void Register();
};

}  // namespace gillwick::content
