/*
 * Keeps a text object's characters in a fixed buffer: writing cuts and zero-fills, reading stops
 * at the first zero.
 */
#include <cstring>

#include "model/composition.h"

namespace lumenfold {

std::string_view TextObject::Text() const {
  return {text, strnlen(text, sizeof text)};
}

void TextObject::SetText(std::string_view newText) {
  const std::size_t length = std::min(newText.size(), kMaxTextLength);
  std::memset(text, 0, sizeof text);
  std::memcpy(text, newText.data(), length);
}

}  // namespace lumenfold
