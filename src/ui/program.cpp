/*
 * Builds the window set's two Arial fonts, which differ only in height.
 */
#include "ui/program.h"

#include <cstring>

namespace lumenfold {

namespace {

LogFontA MakeArialFont(std::int32_t height) {
  LogFontA font;
  font.height = height;
  font.weight = kFontWeightNormal;
  font.charSet = 0;         // ANSI
  font.outPrecision = 3;    // stroke
  font.clipPrecision = 2;   // stroke
  font.quality = 1;         // draft
  font.pitchAndFamily = 2;  // variable pitch
  // The limit of one less than the array keeps the copy off its last byte; strncpy fills the rest
  // of its range with zeros.
  std::strncpy(font.faceName, "Arial", sizeof font.faceName - 1);
  return font;
}

}  // namespace

LogFontA MakeLabelFont() {
  return MakeArialFont(16);
}
LogFontA MakeMessageFont() {
  return MakeArialFont(20);
}

}  // namespace lumenfold
