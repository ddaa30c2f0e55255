#pragma once

#include <QByteArray>
#include <QSize>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/image.h"
#include "base/photo_file.h"
#include "base/result.h"

namespace lumenfold {

struct CanvasState;
struct Composition;
class SettingsStore;
class SystemServices;

// The photo dialog's folder, from "PhotoPath", offered only by the first
// photo dialog of a run.
struct PhotoFolder {
  std::string folder;
  bool firstUse = true;
};

// Paths the composition can hold: below 256 bytes.
constexpr std::size_t kMaxPhotoPathBytes = 255;

// A photo file as it was when it was read: its identity, size and times.
struct PhotoFileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
  bool operator==(const PhotoFileStamp&) const = default;
};

// A photo file's bytes are kept in memory while at most this long: every
// camera's JPEG and phone's HEIC fits, at a tenth of its decoded size.
inline constexpr qsizetype kKeptPhotoFileBytes = qsizetype{32} << 20;

// Where the photo on the canvas came from, so that it can be decoded again
// at another size (a closer zoom, an output) without the whole photo being
// held: the file's bytes while they are small enough to keep, so that a
// file changed or gone since gives the same picture; else the file itself,
// decoded again only while it is the file that was read.
struct PhotoSource {
  std::string path;
  PhotoTurn turn = PhotoTurn::Upright;
  QSize placedSize;  // the upright size the photo is placed by
  QByteArray bytes;  // the whole file; empty when it was longer than kKeptPhotoFileBytes
  PhotoFileStamp stamp;

  // What the source holds beyond the photo's pixels.
  std::size_t HeldBytes() const { return std::size_t(bytes.size()); }
};

// The photo decoded again from its source at the sides the rule asks for
// (see DecodePhotoForOutput), its rows handed on as they come when rows is
// given. A file no longer the one that was read is refused.
Result<LoadedPhoto> DecodeSourceAgain(const PhotoSource& source, const PhotoDrawnSize& drawn,
                                      const PhotoRows* rows = nullptr);

// A photo as the canvas holds it: decoded only as large as the canvas
// draws it, and where it came from.
struct CanvasPhoto {
  Image image;
  std::shared_ptr<const PhotoSource> source;
};

// The sides the canvas draws the composition's photo at, in its device
// pixels, for a photo placed by a given size: its fitted rectangle at the
// composition's zoom times zoomFactor, at the device scale it was last
// painted at. The placement is copied in, so the rule may run on another
// thread while the composition changes.
PhotoDrawnSize CanvasPhotoSizeRule(const Composition& composition, double zoomFactor = 1.0);
// The same for a photo about to be installed: at zoom 1.
PhotoDrawnSize NewPhotoSizeRule(const Composition& composition);

// Reads a photo file for the canvas: decoded at the sides the rule asks
// for (the placed size without one), with its source.
Result<CanvasPhoto> ReadCanvasPhoto(const std::string& path, PhotoTurn turn,
                                    const PhotoDrawnSize& drawn);

// Runs a photo's decoding to its end. The program runs it on another
// thread under the busy cursor, its windows repainting meanwhile (a large
// photo or a HEIC takes far longer than a frame); without one it runs in
// place.
using PhotoDecodeRunner = std::function<void(const std::function<void()>& decode)>;

// The open-file dialog for a photo and the decoding of the chosen file, as
// large as the canvas draws it when it is installed. On success photoPath
// is the chosen path; the photo itself is not touched. A cancel gives
// none; so does a file that does not decode or a path too long to keep,
// after a message that names the file and the reason.
std::optional<CanvasPhoto> ChoosePhoto(SystemServices& services, const SettingsStore& store,
                                       PhotoFolder& photoFolder, Composition& composition,
                                       const PhotoDecodeRunner& runDecode = {});

// ChoosePhoto, then the chosen photo replaces the old one with a fresh
// placement. Returns whether a photo was installed.
bool LoadPhoto(SystemServices& services, const SettingsStore& store, PhotoFolder& photoFolder,
               Composition& composition, CanvasState& canvas,
               const PhotoDecodeRunner& runDecode = {});

// The photo of a file given by path (a drop, the command line), decoded at
// the sides the rule asks for, or why there is none: a path too long to
// keep, or a file that does not decode. Nothing else is touched, so it may
// run on any thread.
Result<CanvasPhoto> DecodePhotoFile(const std::string& path, const PhotoDrawnSize& drawn);
// The same through the runner.
Result<CanvasPhoto> DecodePhotoFile(const std::string& path, const PhotoDrawnSize& drawn,
                                    const PhotoDecodeRunner& runDecode);

// "The file ... could not be opened: <reason>." to the user.
void ReportUnreadablePhoto(SystemServices& services, const std::string& path,
                           const std::string& reason);

// The decoded photo replaces the old one with a fresh placement, as
// LoadPhoto does; photoPath becomes path.
void InstallPhoto(Composition& composition, CanvasState& canvas, std::string path,
                  CanvasPhoto photo);
// The same for a photo with no source: it is placed by its own size and
// never decoded again.
void InstallPhoto(Composition& composition, CanvasState& canvas, std::string path, Image photo);

// Whether a file is worth offering as a photo before decoding it: a
// regular file whose first bytes an image reader knows, or one named as
// a photo format the readers may only know by decoding.
bool LooksLikePhotoFile(const std::string& path);

}  // namespace lumenfold
