/*
 * Counts references and recycles the memory of counted objects. When release() drops the last
 * reference, the object is deleted and its block goes on a free list for its size, where a later
 * new of that size finds it. The pool holds pointers whose reference drain() gives up. Counts,
 * lists and pool are shared without locks, so they must stay on one thread.
 */
#include "engine/core/ref.h"

#include <cassert>
#include <new>

namespace eng {
namespace {
std::size_t liveCount = 0;

#if defined(__SANITIZE_ADDRESS__)
#define GB_KEEP_REF_MEMORY 0  // the sanitizer must see every free to catch a use after it
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GB_KEEP_REF_MEMORY 0
#endif
#endif
#ifndef GB_KEEP_REF_MEMORY
#define GB_KEEP_REF_MEMORY 1
#endif

// Free blocks by size in steps of 16 bytes; larger objects use the heap directly.
constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = 64;
struct FreeBlock {
  FreeBlock* next;
};
FreeBlock* freeBlocks[kClasses] = {};

// Rounds up: 40 bytes give (40 + 15) / 16 = class 3, blocks of 48.
std::size_t sizeClass(std::size_t size) { return (size + kStep - 1) / kStep; }

}  // namespace

void* Ref::operator new(std::size_t size) {
  const std::size_t c = sizeClass(size);
  if (GB_KEEP_REF_MEMORY && c < kClasses && freeBlocks[c]) return std::exchange(freeBlocks[c], freeBlocks[c]->next);
  // The rounded size is allocated, so the block later fits any size of its class.
  return ::operator new(c * kStep);
}

void Ref::operator delete(void* p, std::size_t size) noexcept {
  if (!p) return;
  const std::size_t c = sizeClass(size);
  if (GB_KEEP_REF_MEMORY && c < kClasses) {
    // The list link lives in the dead object's own memory. The virtual destructor makes delete
    // pass the real type's size, so the class matches the one used by new.
    freeBlocks[c] = new (p) FreeBlock{freeBlocks[c]};
    return;
  }
  ::operator delete(p);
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
    // Destructors may autorelease while the loop runs; they append to objects_, not to the vector
    // being walked.
    draining_.swap(objects_);
    for (Ref* obj : draining_) obj->release();
    draining_.clear();
  }
}

}  // namespace eng
