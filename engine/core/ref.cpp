#include "engine/core/ref.h"

#include <cassert>

namespace eng {
namespace {
std::size_t liveCount = 0;
}

Ref::Ref() { ++liveCount; }
Ref::~Ref() { --liveCount; }

void Ref::retain() {
  assert(refs_ > 0);
  ++refs_;
}

void Ref::release() {
  assert(refs_ > 0);
  if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::instance().add(this);
  return this;
}

std::size_t Ref::getLiveCount() { return liveCount; }

AutoreleasePool& AutoreleasePool::instance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::drain() {
  while (!objects_.empty()) {
    draining_.swap(objects_);
    for (Ref* obj : draining_) obj->release();
    draining_.clear();
  }
}

}  // namespace eng
