/*
 * Loads, hides and removes the mask and the layout, holding at most one of each.
 */
#include "game/panels/kl_panel.h"

#include "engine/ui/layout_loader.h"
#include "game/panels/panel_widgets.h"

namespace {
// One key for the pending clear of a panel.
constexpr const char* kClearKey = "KLBasePanel::clearLayout";
}  // namespace

bool KLBasePanel::isShown() const { return layout_ && layout_->isVisible(); }

eng::Node* KLBasePanel::openLayout(const std::string& layoutName) {
  // Otherwise a clear left pending by the last close would fire after this open and remove the new
  // layout.
  unschedule(kClearKey);
  clearLayout();
  eng::Node* layout = eng::ui::LayoutLoader::createNode(layoutName);
  if (!layout) return nullptr;
  mask_ = eng::ui::LayoutLoader::createNode(kMaskLayout);
  if (mask_) addChild(mask_);
  layout_ = layout;
  layout_->setPosition(240, 426.5f);
  addChild(layout_);
  klpanels::SetBtnPressAnimation(layout_);
  return layout_;
}

void KLBasePanel::closeLayout(float clearDelay) {
  if (mask_) mask_->setVisible(false);
  if (layout_) layout_->setVisible(false);
  scheduleOnce([this](float) { clearLayout(); }, clearDelay, kClearKey);
}

void KLBasePanel::clearLayout() {
  // The pointer is emptied before the removal, so code run by the removal already sees no layout.
  if (layout_) removeChild(std::exchange(layout_, nullptr), true);
  if (mask_) removeChild(std::exchange(mask_, nullptr), true);
}
