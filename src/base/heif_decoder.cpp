#include "base/heif_decoder.h"

#include <dlfcn.h>
#include <libheif/heif.h>
#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "base/byte_source.h"
#include "base/heif_coded_size.h"

// The HEIF library's functions that the decoder calls, each through a
// pointer resolved when the library is opened: its headers give the types
// and signatures, but it is not linked.
#define LUMENFOLD_HEIF_FUNCTIONS(X)             \
  X(heif_init)                                  \
  X(heif_check_filetype)                        \
  X(heif_context_alloc)                         \
  X(heif_context_set_maximum_image_size_limit)  \
  X(heif_context_free)                          \
  X(heif_context_read_from_memory_without_copy) \
  X(heif_context_get_primary_image_handle)      \
  X(heif_image_handle_release)                  \
  X(heif_image_handle_get_width)                \
  X(heif_image_handle_get_height)               \
  X(heif_image_handle_get_ispe_width)           \
  X(heif_image_handle_get_ispe_height)          \
  X(heif_image_handle_has_alpha_channel)        \
  X(heif_decoding_options_alloc)                \
  X(heif_decoding_options_free)                 \
  X(heif_decode_image)                          \
  X(heif_image_get_plane_readonly)              \
  X(heif_image_get_width)                       \
  X(heif_image_get_height)                      \
  X(heif_image_release)

namespace lumenfold {

const char kHeifLibraryName[] = LUMENFOLD_HEIF_SONAME;

namespace {

struct HeifFunctions {
  void* library = nullptr;
#define LUMENFOLD_HEIF_POINTER(name) decltype(&::name) name = nullptr;
  LUMENFOLD_HEIF_FUNCTIONS(LUMENFOLD_HEIF_POINTER)
#undef LUMENFOLD_HEIF_POINTER
};

// The library by this name with every function resolved, left open; none
// when it does not open or lacks one of them.
std::optional<HeifFunctions> OpenHeifLibrary(const char* soname) {
  HeifFunctions functions;
  functions.library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (functions.library == nullptr) return std::nullopt;
  bool complete = true;
#define LUMENFOLD_HEIF_RESOLVE(name)                                                     \
  functions.name = reinterpret_cast<decltype(&::name)>(dlsym(functions.library, #name)); \
  complete = complete && functions.name != nullptr;
  LUMENFOLD_HEIF_FUNCTIONS(LUMENFOLD_HEIF_RESOLVE)
#undef LUMENFOLD_HEIF_RESOLVE
  if (!complete) {
    dlclose(functions.library);
    return std::nullopt;
  }
  return functions;
}

// The library is opened at the first HEIF photo, not at start: it brings
// its codecs with it, whose loading and set-up would cost every start of
// every program for photos that are rarely HEIF. It stays open for the
// process's life, its decoders registered once. Null when it is missing.
const HeifFunctions* Heif() {
  static const std::optional<HeifFunctions> functions = [] {
    std::optional<HeifFunctions> opened = OpenHeifLibrary(kHeifLibraryName);
    if (opened) opened->heif_init(nullptr);
    return opened;
  }();
  return functions ? &*functions : nullptr;
}

struct HeifContext {
  const HeifFunctions& heif;
  heif_context* context = heif.heif_context_alloc();
  explicit HeifContext(const HeifFunctions& functions) : heif(functions) {}
  HeifContext(const HeifContext&) = delete;
  HeifContext& operator=(const HeifContext&) = delete;
  ~HeifContext() {
    if (context != nullptr) heif.heif_context_free(context);
  }
};

struct HeifHandle {
  const HeifFunctions& heif;
  heif_image_handle* handle = nullptr;
  explicit HeifHandle(const HeifFunctions& functions) : heif(functions) {}
  HeifHandle(const HeifHandle&) = delete;
  HeifHandle& operator=(const HeifHandle&) = delete;
  ~HeifHandle() {
    if (handle != nullptr) heif.heif_image_handle_release(handle);
  }
};

struct HeifOptions {
  const HeifFunctions& heif;
  heif_decoding_options* options = heif.heif_decoding_options_alloc();
  explicit HeifOptions(const HeifFunctions& functions) : heif(functions) {}
  HeifOptions(const HeifOptions&) = delete;
  HeifOptions& operator=(const HeifOptions&) = delete;
  ~HeifOptions() {
    if (options != nullptr) heif.heif_decoding_options_free(options);
  }
};

}  // namespace

bool HeifLibraryUsable(const char* soname) {
  const std::optional<HeifFunctions> functions = OpenHeifLibrary(soname);
  if (functions) dlclose(functions->library);
  return functions.has_value();
}

bool IsHeifFile(QByteArrayView bytes) {
  // Every HEIF file opens with its file-type box, "ftyp" after the box's
  // length; other photos are told apart without opening the library.
  constexpr qsizetype kTypeBoxBytes = 12;
  if (bytes.size() < kTypeBoxBytes || bytes.sliced(4, 4) != QByteArrayView("ftyp")) return false;
  const HeifFunctions* heif = Heif();
  if (heif == nullptr) return false;
  const int length = int(std::min<qsizetype>(bytes.size(), 1 << 20));
  return heif->heif_check_filetype(reinterpret_cast<const std::uint8_t*>(bytes.data()), length) ==
         heif_filetype_yes_supported;
}

namespace {

// The longest side the HEIF library accepts in a container, its own
// security limit (its default as well, said here so that it holds).
constexpr int kHeifLongestSide = 32768;

Error<> NotDecodable(const heif_error& error) {
  return Fail(ErrorCode::Malformed,
              QCoreApplication::translate("Photo", "its HEIF data does not decode (%1)")
                  .arg(QString::fromUtf8(error.message != nullptr ? error.message : ""))
                  .toStdString());
}

Error<> TooManyPixels(int width, int height) {
  return Fail(
      ErrorCode::TooLarge,
      QCoreApplication::translate("Photo", "its %1 x %2 pixels are more than Lumenfold can hold")
          .arg(width)
          .arg(height)
          .toStdString());
}

}  // namespace

Result<HeifImage> DecodeHeif(QByteArrayView bytes, std::int64_t maxPixels) {
  const HeifFunctions* heif = Heif();
  if (heif == nullptr)
    return Fail(
        ErrorCode::Unsupported,
        QCoreApplication::translate("Photo", "the HEIF library is not installed").toStdString());
  // The HEVC decoder allocates the picture its stream codes, which the
  // container's stated size does not bound: read it before decoding.
  const Result<CodedPictureSize> coded = LargestHeifCodedPicture(ByteSource::OverBytes(bytes));
  if (!coded) return coded.Failure();
  if (coded->Pixels() > std::uint64_t(maxPixels)) {
    return Fail(ErrorCode::TooLarge,
                QCoreApplication::translate(
                    "Photo", "its coded picture of %1 x %2 pixels is more than Lumenfold can hold")
                    .arg(coded->width)
                    .arg(coded->height)
                    .toStdString());
  }
  HeifContext context(*heif);
  if (context.context == nullptr)
    return Fail(ErrorCode::ReadFailed,
                QCoreApplication::translate("Photo", "the HEIF library failed").toStdString());
  heif->heif_context_set_maximum_image_size_limit(context.context, kHeifLongestSide);
  const heif_error read = heif->heif_context_read_from_memory_without_copy(
      context.context, bytes.data(), std::size_t(bytes.size()), nullptr);
  if (read.code != heif_error_Ok) return NotDecodable(read);
  HeifHandle handle(*heif);
  const heif_error primary =
      heif->heif_context_get_primary_image_handle(context.context, &handle.handle);
  if (primary.code != heif_error_Ok) return NotDecodable(primary);
  const int width = heif->heif_image_handle_get_width(handle.handle);
  const int height = heif->heif_image_handle_get_height(handle.handle);
  if (width <= 0 || height <= 0)
    return Fail(ErrorCode::Malformed,
                QCoreApplication::translate("Photo", "its HEIF image has no size").toStdString());
  if (std::int64_t(width) * height > maxPixels) return TooManyPixels(width, height);
  HeifImage result;
  result.storedSize = QSize(heif->heif_image_handle_get_ispe_width(handle.handle),
                            heif->heif_image_handle_get_ispe_height(handle.handle));
  if (result.storedSize.isEmpty()) result.storedSize = QSize(width, height);

  // The default options apply the file's crop, rotation and mirror; deeper
  // colours come down to eight bits, as every other photo is.
  HeifOptions options(*heif);
  if (options.options == nullptr)
    return Fail(ErrorCode::ReadFailed,
                QCoreApplication::translate("Photo", "the HEIF library failed").toStdString());
  options.options->convert_hdr_to_8bit = 1;
  const bool alpha = heif->heif_image_handle_has_alpha_channel(handle.handle) != 0;
  heif_image* decoded = nullptr;
  const heif_error decoding = heif->heif_decode_image(
      handle.handle, &decoded, heif_colorspace_RGB,
      alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.options);
  // The plane is released with the wrapping image, or here.
  std::unique_ptr<heif_image, void (*)(heif_image*)> held(
      decoded, [](heif_image* image) { Heif()->heif_image_release(image); });
  if (decoding.code != heif_error_Ok || decoded == nullptr) return NotDecodable(decoding);
  int stride = 0;
  const std::uint8_t* pixels =
      heif->heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
  const int decodedWidth = heif->heif_image_get_width(decoded, heif_channel_interleaved);
  const int decodedHeight = heif->heif_image_get_height(decoded, heif_channel_interleaved);
  if (pixels == nullptr || decodedWidth <= 0 || decodedHeight <= 0) {
    return Fail(
        ErrorCode::Malformed,
        QCoreApplication::translate("Photo", "its HEIF image decodes to no pixels").toStdString());
  }
  // The coded stream sets the decoded size, whatever the container said:
  // the conversion below would copy every pixel of it.
  if (std::int64_t(decodedWidth) * decodedHeight > maxPixels) {
    return TooManyPixels(decodedWidth, decodedHeight);
  }
  // The decoded plane is wrapped, not copied; the conversion to the
  // program's drawing format is the one copy.
  const Image wrapped(
      pixels, decodedWidth, decodedHeight, stride,
      alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888,
      [](void* image) { Heif()->heif_image_release(static_cast<heif_image*>(image)); }, held.get());
  if (wrapped.isNull())
    return Fail(ErrorCode::TooLarge,
                QCoreApplication::translate("Photo", "there is not enough memory to decode it")
                    .toStdString());
  held.release();
  result.image =
      wrapped.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  if (result.image.isNull()) {
    return Fail(ErrorCode::TooLarge,
                QCoreApplication::translate("Photo", "there is not enough memory to decode it")
                    .toStdString());
  }
  return result;
}

}  // namespace lumenfold
