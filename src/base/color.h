#pragma once

#include <QColor>
#include <cstdint>

namespace lumenfold {

// A colour as the composition and the project file keep it: red in the low
// byte, then green, then blue; the high byte is 0.
using ColorRef = std::uint32_t;

constexpr ColorRef MakeColorRef(int red, int green, int blue) {
  return ColorRef(red & 0xFF) | (ColorRef(green & 0xFF) << 8) | (ColorRef(blue & 0xFF) << 16);
}
constexpr int RedOf(ColorRef c) {
  return int(c & 0xFF);
}
constexpr int GreenOf(ColorRef c) {
  return int((c >> 8) & 0xFF);
}
constexpr int BlueOf(ColorRef c) {
  return int((c >> 16) & 0xFF);
}

// Drawing always uses the colour opaque.
inline QColor OpaqueColor(ColorRef c) {
  return QColor(RedOf(c), GreenOf(c), BlueOf(c), 255);
}
inline ColorRef ColorRefOf(const QColor& c) {
  return MakeColorRef(c.red(), c.green(), c.blue());
}

}  // namespace lumenfold
