#pragma once

namespace gillwick::content {

// The tutorial's five tip windows: a picture, two lines of advice and the button that lets
// play go on.
class AttentionWindowTemplates {
  public:
    static void RegisterAll();
};

}  // namespace gillwick::content
