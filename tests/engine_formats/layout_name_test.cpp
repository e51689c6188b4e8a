/*
 * Checks that layoutFileFor turns a ".csb" name, or one with no ending, into the matching
 * ".layout.json" name.
 */
#include "engine/formats/layout_name.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(LayoutName, MapsTheGameNamesToOurFiles) {
  struct Case {
    const char* asked;
    const char* file;
  };
  // One trailing ".csb" is replaced, so "a.csb.csb" keeps its first; a name already mapped comes
  // back unchanged.
  for (Case c : {Case{"GameCsd/MainScene.csb", "GameCsd/MainScene.layout.json"},
                 Case{"Texiao_xuanzhetishi.csb", "Texiao_xuanzhetishi.layout.json"},
                 Case{"GameCsd/Node_Iteam.layout.json", "GameCsd/Node_Iteam.layout.json"},
                 Case{"GameCsd/Panel", "GameCsd/Panel.layout.json"},
                 Case{"a.csb.csb", "a.csb.layout.json"}})
    EXPECT_EQ(layoutFileFor(c.asked), c.file) << c.asked;
}

}  // namespace
}  // namespace eng
