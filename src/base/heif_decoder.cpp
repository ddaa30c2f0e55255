#include "base/heif_decoder.h"

#include <libheif/heif.h>

#include <algorithm>

namespace lumenfold {

namespace {

// The library's decoders register once per process and stay for its life.
void InitHeifOnce() {
  static const bool initialised = [] {
    heif_init(nullptr);
    return true;
  }();
  (void)initialised;
}

struct HeifContext {
  heif_context* context = heif_context_alloc();
  HeifContext() = default;
  HeifContext(const HeifContext&) = delete;
  HeifContext& operator=(const HeifContext&) = delete;
  ~HeifContext() {
    if (context != nullptr) heif_context_free(context);
  }
};

struct HeifHandle {
  heif_image_handle* handle = nullptr;
  HeifHandle() = default;
  HeifHandle(const HeifHandle&) = delete;
  HeifHandle& operator=(const HeifHandle&) = delete;
  ~HeifHandle() {
    if (handle != nullptr) heif_image_handle_release(handle);
  }
};

struct HeifOptions {
  heif_decoding_options* options = heif_decoding_options_alloc();
  HeifOptions() = default;
  HeifOptions(const HeifOptions&) = delete;
  HeifOptions& operator=(const HeifOptions&) = delete;
  ~HeifOptions() {
    if (options != nullptr) heif_decoding_options_free(options);
  }
};

}  // namespace

bool IsHeifFile(QByteArrayView bytes) {
  constexpr qsizetype kTypeBoxBytes = 12;
  if (bytes.size() < kTypeBoxBytes) return false;
  const int length = int(std::min<qsizetype>(bytes.size(), 1 << 20));
  return heif_check_filetype(reinterpret_cast<const std::uint8_t*>(bytes.data()), length) ==
         heif_filetype_yes_supported;
}

HeifImage DecodeHeif(QByteArrayView bytes, std::int64_t maxPixels) {
  InitHeifOnce();
  HeifContext context;
  if (context.context == nullptr) return {};
  if (heif_context_read_from_memory_without_copy(context.context, bytes.data(),
                                                 std::size_t(bytes.size()), nullptr)
          .code != heif_error_Ok) {
    return {};
  }
  HeifHandle handle;
  if (heif_context_get_primary_image_handle(context.context, &handle.handle).code !=
      heif_error_Ok) {
    return {};
  }
  const int width = heif_image_handle_get_width(handle.handle);
  const int height = heif_image_handle_get_height(handle.handle);
  if (width <= 0 || height <= 0 || std::int64_t(width) * height > maxPixels) return {};
  HeifImage result;
  result.storedSize = QSize(heif_image_handle_get_ispe_width(handle.handle),
                            heif_image_handle_get_ispe_height(handle.handle));
  if (result.storedSize.isEmpty()) result.storedSize = QSize(width, height);

  // The default options apply the file's crop, rotation and mirror; deeper
  // colours come down to eight bits, as every other photo is.
  HeifOptions options;
  if (options.options == nullptr) return {};
  options.options->convert_hdr_to_8bit = 1;
  const bool alpha = heif_image_handle_has_alpha_channel(handle.handle) != 0;
  heif_image* decoded = nullptr;
  if (heif_decode_image(handle.handle, &decoded, heif_colorspace_RGB,
                        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                        options.options)
              .code != heif_error_Ok ||
      decoded == nullptr) {
    if (decoded != nullptr) heif_image_release(decoded);
    return {};
  }
  int stride = 0;
  const std::uint8_t* pixels =
      heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
  const int decodedWidth = heif_image_get_width(decoded, heif_channel_interleaved);
  const int decodedHeight = heif_image_get_height(decoded, heif_channel_interleaved);
  if (pixels == nullptr || decodedWidth <= 0 || decodedHeight <= 0) {
    heif_image_release(decoded);
    return {};
  }
  // The decoded plane is wrapped, not copied; the conversion to the
  // program's drawing format is the one copy.
  const Image wrapped(
      pixels, decodedWidth, decodedHeight, stride,
      alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888,
      [](void* image) { heif_image_release(static_cast<heif_image*>(image)); }, decoded);
  if (wrapped.isNull()) {
    heif_image_release(decoded);
    return {};
  }
  result.image =
      wrapped.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  return result;
}

}  // namespace lumenfold
