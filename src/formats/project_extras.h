#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstddef>
#include <string>

#include "base/result.h"
#include "formats/project_file.h"

namespace lumenfold {

// What a project keeps in a small file beside its 29012-byte file, which a
// reader of that file alone may ignore: the words of texts that file's
// 8-bit code page cannot hold, and whether the photo is placed upright.
// The file is JSON:
//   {"format": "lumenfold-project-extras", "version": 1,
//    "photoUpright": true, "texts": [{"slot": 3, "words": "Łódź"}]}
struct ProjectExtras {
  bool photoUpright = false;
  std::array<std::string, kTextSlots> exactTexts;  // UTF-8; empty: nothing kept for the slot
};

// The most bytes such a file holds: 25 texts of 511 characters, escaped.
inline constexpr std::size_t kProjectExtrasLimit = std::size_t{256} << 10;

QByteArray EncodeProjectExtras(const ProjectExtras& extras);

// The record in the bytes; a refusal with the reason when they are not one
// this program wrote: not JSON, another format, a slot out of range or
// given twice, words longer than a text may be, or a value of the wrong
// type. Keys it does not know are left alone, for later versions.
Result<ProjectExtras> DecodeProjectExtras(QByteArrayView bytes);

}  // namespace lumenfold
