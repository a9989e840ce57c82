/*
 * Keeps a renderer listed in the running engine's RenderWorld from OnEnable until OnDisable; an
 * override must call these too.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Renderer::OnEnable() { Runtime::Current().Service<RenderWorld>().Add(*this); }

void Renderer::OnDisable() { Runtime::Current().Service<RenderWorld>().Remove(*this); }

}  // namespace engine
