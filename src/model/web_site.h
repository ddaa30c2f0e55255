#pragma once

#include <string>
#include <string_view>

namespace lumenfold {

// The product web site; its pages are fixed paths under it.
inline constexpr std::string_view kProductSite = "https://www.lumenfold.example/";
inline constexpr std::string_view kFramePacksPage = "bwk_frame_packs.html";
inline constexpr std::string_view kSupportPage = "bwk_support.html";
inline constexpr std::string_view kUpdatesPage = "bwk_updates.html";

// The address of a page of the site; an empty page is the home page.
inline std::string ProductPageUrl(std::string_view page) {
  return std::string(kProductSite) + std::string(page);
}

}  // namespace lumenfold
