#pragma once
// The life cycle every pop-up panel shares. A panel is a layer its scene
// creates once and keeps as a child; it is empty while closed. Opening loads
// the dimming mask and the panel's layout (placed in the middle of the design
// area); closing hides both and clears them a few hundredths of a second
// later; opening again while closing clears the old layout at once.
//
// KLPanel<T> adds the class static `Instance` of each panel class: the most
// recently initialised panel of the class, cleared by its own destructor and
// by the runtime's reset.
#include <string>

#include "engine/core/scene.h"
#include "engine/runtime/runtime.h"

class KLBasePanel : public eng::Layer {
 public:
  static constexpr const char* kMaskLayout = "GameCsd/MainUI_GameMask.csb";

  // Shown, or closing (hidden, the clear pending).
  bool hasLayout() const { return layout_ != nullptr; }
  bool isShown() const;
  eng::Node* getMask() const { return mask_; }
  eng::Node* getLayout() const { return layout_; }

 protected:
  // Cancels a pending clear, clears a layout still present, loads the mask
  // and the layout and turns on the buttons' press zoom. The layout root, or
  // null (logged by the loader) when the file is missing: the panel then
  // stays closed.
  eng::Node* openLayout(const std::string& layoutName);
  // Hides the layout and the mask and clears them after `clearDelay` seconds.
  void closeLayout(float clearDelay);
  // Removes whichever of the layout and the mask exist, with their actions
  // and timers, and forgets both.
  void clearLayout();

 private:
  eng::Node* mask_ = nullptr;    // a child while present
  eng::Node* layout_ = nullptr;  // a child while present
};

template <class T>
class KLPanel : public KLBasePanel {
 public:
  static T* Instance;
  static T* getInstance() { return Instance; }

  bool init() override {
    if (!KLBasePanel::init()) return false;
    (void)kInstanceReset;
    Instance = static_cast<T*>(this);
    return true;
  }
  ~KLPanel() override {
    if (Instance == this) Instance = nullptr;
  }

 private:
  static inline const bool kInstanceReset = eng::runtime::onReset([] { Instance = nullptr; });
};

template <class T>
T* KLPanel<T>::Instance = nullptr;
