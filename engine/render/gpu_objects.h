#pragma once
// The GL objects the renderer holds, by kind. Every wrapper counts itself in
// when it makes its object and out when it deletes it, so that a test or a
// benchmark can see that nothing outlives the scene that drew with it.
namespace eng::render {

struct GpuObjects {
  int textures = 0;       // pictures, texture pages and render targets' colour
  int renderTargets = 0;  // framebuffers, each with its stencil buffer
  int buffers = 0;        // vertex and index buffers
  int programs = 0;
  bool operator==(const GpuObjects&) const = default;
};

// Alive now, in every context of the process.
const GpuObjects& liveGpuObjects();

namespace detail {
GpuObjects& gpuObjectCounts();
}

}  // namespace eng::render
