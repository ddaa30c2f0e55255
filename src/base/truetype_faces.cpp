#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/system_services.h"

namespace lumenfold {

namespace {

// A face name must fit the font description's 32-byte field and be Latin-1,
// since texts and their fonts are kept in 8 bits.
bool FitsFaceField(const std::string& utf8, std::string& latin1) {
  latin1.clear();
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      latin1.push_back(char(c));
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
      // Two-byte UTF-8 led by C2 or C3 covers U+0080 to U+00FF: C3 A9 gives 0xC0 | 0x29 = 0xE9.
      latin1.push_back(char(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F)));
    } else {
      return false;
    }
  }
  return !latin1.empty() && latin1.size() <= 31;
}

// Printable ASCII must be complete, while two accented letters, 0xE9 and 0xFC, stand as samples
// for the upper half.
bool CoversLatin1(FcCharSet* charset) {
  if (charset == nullptr) return false;
  for (FcChar32 c = 0x20; c < 0x7F; ++c) {
    if (!FcCharSetHasChar(charset, c)) return false;
  }
  return FcCharSetHasChar(charset, 0xE9) && FcCharSetHasChar(charset, 0xFC);
}

// The families of the installed TrueType fonts that cover Latin-1 and
// whose charset also passes `covers`, sorted, each once.
template <typename Covers>
std::vector<std::string> ListFaces(const Covers& covers) {
  std::vector<std::string> faces;
  if (!FcInit()) return faces;
  std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                  FcPatternDestroy);
  std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
      FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, FC_CHARSET, nullptr), FcObjectSetDestroy);
  if (!pattern || !objects) return faces;
  std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
      FcFontList(nullptr, pattern.get(), objects.get()), FcFontSetDestroy);
  if (!fonts) return faces;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    FcChar8* format = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
        std::strcmp(reinterpret_cast<const char*>(format), "TrueType") != 0) {
      continue;
    }
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch ||
        !CoversLatin1(charset) || !covers(charset)) {
      continue;
    }
    FcChar8* family = nullptr;
    std::string name;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch &&
        FitsFaceField(reinterpret_cast<const char*>(family), name)) {
      faces.push_back(name);
    }
  }
  std::sort(faces.begin(), faces.end());
  faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
  return faces;
}

}  // namespace

std::vector<std::string> ListTrueTypeFaces() {
  return ListFaces([](FcCharSet*) { return true; });
}

std::vector<std::string> ListTrueTypeFacesCovering(std::u32string_view characters) {
  return ListFaces([characters](FcCharSet* charset) {
    return std::all_of(characters.begin(), characters.end(),
                       [charset](char32_t c) { return FcCharSetHasChar(charset, c) != 0; });
  });
}

Result<std::string> MatchSansFace() {
  if (!FcInit()) return Fail(ErrorCode::Unsupported, "fontconfig does not start");
  std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
      FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")), FcPatternDestroy);
  if (!pattern) return Fail(ErrorCode::Unsupported, "fontconfig takes no pattern");
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
      FcFontMatch(nullptr, pattern.get(), &result), FcPatternDestroy);
  FcChar8* family = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch) {
    return Fail(ErrorCode::NotFound, "no sans-serif font is installed");
  }
  std::string name;
  if (!FitsFaceField(reinterpret_cast<const char*>(family), name)) {
    return Fail(ErrorCode::Unsupported, "the sans-serif font's name does not fit a text's font");
  }
  return name;
}

}  // namespace lumenfold
