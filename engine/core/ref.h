#pragma once
// Reference counting in the create / retain / release style: an object starts
// with one reference; create() functions hand it to the autorelease pool,
// which the director drains at the end of every frame, so an object that
// nobody retained by then is freed.
#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  void release();
  Ref* autorelease();
  unsigned getReferenceCount() const { return refs_; }

  // Objects alive right now, for leak tests.
  static std::size_t getLiveCount();

  // Nodes and actions are made and dropped by the hundred every frame: their memory is kept for
  // reuse by size instead of going back to the general heap.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

 protected:
  Ref();

 private:
  unsigned refs_ = 1;
};

class AutoreleasePool {
 public:
  static AutoreleasePool& instance();
  void add(Ref* obj) { objects_.push_back(obj); }
  // Releases every pending object, including those autoreleased by the
  // destructors it runs.
  void drain();

 private:
  std::vector<Ref*> objects_;
  std::vector<Ref*> draining_;
};

// new T, init(args...), autorelease; nullptr when init fails.
template <class T, class... Args>
T* createWithInit(Args&&... args) {
  T* obj = new T();
  if (!obj->init(std::forward<Args>(args)...)) {
    delete obj;
    return nullptr;
  }
  obj->autorelease();
  return obj;
}

// A C++ owner of a Ref: retains what it holds.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit on purpose
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~RefPtr() { if (p_) p_->release(); }
  // Takes over the reference of a freshly made object (new T) without retaining.
  static RefPtr adopt(T* p) {
    RefPtr r;
    r.p_ = p;
    return r;
  }
  RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() { RefPtr().swap(*this); }
  void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

 private:
  T* p_ = nullptr;
};

}  // namespace eng
