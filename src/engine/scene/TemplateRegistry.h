#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Template.h"

namespace engine {

// The registry behind Resources, one per runtime.
class TemplateRegistry {
  public:
    void Register(std::string path, Template::Builder builder);
    const Template* Find(std::string_view path) const;

  private:
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
};

}  // namespace engine
