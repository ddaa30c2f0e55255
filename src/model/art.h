#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/image.h"
#include "model/art_table.h"

namespace lumenfold {

// The interface art, loaded once during the splash. An entry without a
// value is art that does not exist at all; a null image is art without
// pixels. Both draw nothing.
struct ArtSet {
  std::array<std::optional<Image>, kArtCount> images;
  Image menuThumbnail;  // the current project's picture on the main menu
  // The CRC-32 of the pack member or loose file each picture decoded from;
  // none where no bytes were read.
  std::array<std::optional<std::uint32_t>, kArtCount> sourceCrcs;
  // The art at twice the size (device pixel ratio 2), for HiDPI screens and
  // the scaled full-screen stage: the 2x pack's picture where it was drawn
  // from this very 1x picture, else the 1x picture scaled up smoothly; null
  // where the 1x picture has no pixels or no 2x art was loaded.
  std::array<Image, kArtCount> doubleImages;

  const std::optional<Image>& operator[](Art art) const { return images[std::size_t(art)]; }
  std::optional<Image>& operator[](Art art) { return images[std::size_t(art)]; }
};

struct CreationContext;
struct PackReader;

// The interface art folder under the install folder, and its pack.
inline constexpr std::string_view kArtFolder = "GameArt";
inline constexpr std::string_view kArtPackName = "lf_00.lf8";
// The same pictures at twice the size, under the same names.
inline constexpr std::string_view kDoubleArtPackName = "lf_00@2x.lf8";

// A file of the art folder: the one of that name, else one whose name
// differs only in letter case, else the name as given.
std::string ArtPath(std::string_view installFolder, std::string_view name);

// One piece of interface art: the member of that name in the open packs
// (names match without regard to case), else the loose file in the art
// folder. A name found in neither gives an image without pixels.
Image LoadArt(PackReader& packs, std::string_view installFolder, std::string_view name);

// The whole art table, each picture from the art pack when it holds it
// (the pack open only meanwhile, on readers of this call's own) and the
// current project's picture from "MyFrames" (never from a pack).
void LoadAllArt(const CreationContext& creation, ArtSet& art);

// The 2x pictures of every art that has pixels: from the 2x pack where its
// record of the 1x pictures names the 1x picture's bytes and its picture is
// exactly twice the size, else the 1x picture scaled up smoothly. Art someone
// replaced (a loose file, an edited member) is thus never hidden by stock 2x art.
void LoadDoubleArt(PackReader& packs, std::string_view installFolder, ArtSet& art);

// The splash at twice the size, under the same rule: "SplashScreen@2x.jpg"
// when the 2x pack records the splash file as it is now, else the splash
// scaled up smoothly. Null when the splash has no pixels.
Image LoadDoubleSplash(std::string_view installFolder, const Image& splash);

}  // namespace lumenfold
