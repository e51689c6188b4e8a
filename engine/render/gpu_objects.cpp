/*
 * Keeps one process-wide tally of live GL objects, created zeroed on first use.
 */
#include "engine/render/gpu_objects.h"

namespace eng::render {

namespace detail {
GpuObjects& gpuObjectCounts() {
  static GpuObjects counts;
  return counts;
}
}  // namespace detail

const GpuObjects& liveGpuObjects() { return detail::gpuObjectCounts(); }

}  // namespace eng::render
