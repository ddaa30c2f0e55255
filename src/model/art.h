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
  // The UI language whose words were laid over the art ("" for none), and
  // the CRC-32 of each words layer laid over a picture.
  std::string language;
  std::array<std::optional<std::uint32_t>, kArtCount> wordsCrcs;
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

// A language's art pack beside the stock one ("lf_00_de.lf8", and
// "lf_00_de@2x.lf8" at scale 2). It holds only the pictures that carry
// words, each as the layer of its words: transparent wherever the picture
// is as in the stock pack, elsewhere the pixels in that language. Its
// record (kArtSourcesMember) names, at 1x, the stock 1x picture each layer
// was made over; at 2x, the 1x layer each 2x layer was drawn with. Empty
// for a language the program has no words for.
std::string LanguageArtPackName(std::string_view language, int scale);

// The picture with a words layer over it: the layer's pixel wherever it has
// one that is not fully transparent, else the picture's own; the picture as
// it is when the two differ in size.
Image LayeredOver(const Image& picture, const Image& layer);

// A file of the art folder: the one of that name, else one whose name
// differs only in letter case, else the name as given.
std::string ArtPath(std::string_view installFolder, std::string_view name);

// One piece of interface art: the member of that name in the open packs
// (names match without regard to case), else the loose file in the art
// folder. A name found in neither gives an image without pixels.
Image LoadArt(PackReader& packs, std::string_view installFolder, std::string_view name);

// The whole art table, each picture from the art pack when it holds it
// (the pack open only meanwhile, on readers of this call's own) and the
// current project's picture from "MyFrames" (never from a pack). In a UI
// language with an art pack, a picture gets that pack's words layer where
// the pack records it was made over this very picture; every other picture
// (and any picture someone replaced) stays as it is.
void LoadAllArt(const CreationContext& creation, std::string_view language, ArtSet& art);

// The 2x pictures of every art that has pixels: from the 2x pack where its
// record of the 1x pictures names the 1x picture's bytes and its picture is
// exactly twice the size, else the 1x picture scaled up smoothly. Art someone
// replaced (a loose file, an edited member) is thus never hidden by stock 2x art.
// A picture with words laid over it gets the language's 2x layer over the
// stock 2x picture under the same rule, both records matching, else it is
// its lettered 1x picture scaled up.
void LoadDoubleArt(PackReader& packs, std::string_view installFolder, ArtSet& art);

// The splash file of a UI language in the art folder: "SplashScreen.jpg"
// for English (""), "SplashScreen_de.jpg" for German, and at scale 2
// "SplashScreen@2x.jpg", "SplashScreen_de@2x.jpg". Empty for a language
// the program has no words for.
std::string SplashName(std::string_view language, int scale);

// The splash in the UI language: the language's splash file where it has
// pixels, else the English one. Null when neither has.
Image LoadSplash(std::string_view installFolder, std::string_view language);

// The splash at twice the size, under the same rule: the 2x file of the
// splash LoadSplash takes when the 2x pack records that 1x file as it is
// now (the stock 2x pack for the English splash, the language's 2x pack for
// a language's), else the splash scaled up smoothly. Null when the splash
// has no pixels.
Image LoadDoubleSplash(std::string_view installFolder, std::string_view language,
                       const Image& splash);

}  // namespace lumenfold
