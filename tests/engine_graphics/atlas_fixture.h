/*
 * Provides one shared property list text describing a texture atlas, for tests that need known
 * frame rectangles; being inline, it is a single object however many sources include it.
 */
#pragma once
// A small atlas: a 64 × 32 page with a plain frame, a trimmed one and one
// stored turned.
#include <string>

namespace eng::test {

// The numbers agree with each other. A 10 × 12 rectangle centred in 20 × 20 starts at (5, 4), and
// the offset {1,-2}, with y pointing up, moves it to the {6,6} of sourceColorRect. The turned
// frame gives its unturned size, 8 × 24.
inline const std::string kAtlasPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>plain.png</key>
    <dict>
      <key>frame</key><string>{{0,0},{16,16}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{16,16}</string>
    </dict>
    <key>trim.png</key>
    <dict>
      <key>frame</key><string>{{16,0},{10,12}}</string>
      <key>offset</key><string>{1,-2}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{6,6},{10,12}}</string>
      <key>sourceSize</key><string>{20,20}</string>
    </dict>
    <key>turned.png</key>
    <dict>
      <key>frame</key><string>{{32,0},{8,24}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{8,24}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>Rerid.png</string>
    <key>size</key><string>{64,32}</string>
  </dict>
</dict>
</plist>
)";

}  // namespace eng::test
