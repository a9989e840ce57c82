#pragma once

namespace engine {

// A scene loading in the background. progress climbs to 0.9 and holds there until
// allowSceneActivation is set; the scene then activates at the start of the next frame and
// progress reaches 1.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

  private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowSceneActivation_ = true;
};

}  // namespace engine
