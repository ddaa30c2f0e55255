#include "model/render_composition.h"
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "base/image_buffer.h"
#include "base/parallel.h"

#include "model/composition_drawing.h"
#include "model/composition_ops.h"

namespace lumenfold {

namespace {

// The fitted photo's sides at these scales, truncated, in doubles: a wild
// zoom must not overflow them. A negative zoom draws the photo mirrored at
// the same size.
QSizeF DrawnSides(QSize fitted, double scaleX, double scaleY) {
  return {std::trunc(std::abs(fitted.width()) * scaleX),
          std::trunc(std::abs(fitted.height()) * scaleY)};
}

}  // namespace

Image PhotoForOutput(const Composition& composition, double scaleX, double scaleY) {
  const Image& photo = composition.photo;
  if (photo.isNull()) return {};
  const QSizeF drawn = DrawnSides(FittedPhotoSize(composition), scaleX, scaleY);
  const double width = drawn.width();
  const double height = drawn.height();
  if (!(width >= 1 && height >= 1)) return photo;
  if (width >= photo.width() && height >= photo.height()) return photo;
  // A direction the output does not shrink keeps the photo's own pixels.
  return photo.scaled(int(std::min(width, double(photo.width()))),
                      int(std::min(height, double(photo.height()))), Qt::IgnoreAspectRatio,
                      Qt::SmoothTransformation);
}

PhotoDrawnSize OutputPhotoSizeRule(const Composition& composition, RenderProfile profile) {
  const int canvasWidth = composition.canvasWidth;
  const int canvasHeight = composition.canvasHeight;
  const double zoom = composition.zoom;
  const double scale =
      RenderSizeOf(profile, composition.printSize, canvasWidth, canvasHeight).scale;
  return [=](QSize placed) {
    const QSizeF drawn =
        DrawnSides(FitPhoto(placed, canvasWidth, canvasHeight, zoom), scale, scale);
    // Held within int; no photo is decoded larger than it is placed anyway.
    constexpr double kLargest = 1 << 30;
    return QSize(int(std::min(drawn.width(), kLargest)), int(std::min(drawn.height(), kLargest)));
  };
}

QRect OutputPhotoArea(const Composition& composition, RenderProfile profile) {
  const RenderSize size = RenderSizeOf(profile, composition.printSize, composition.canvasWidth,
                                       composition.canvasHeight);
  LayerScale scale;
  scale.x = size.scale;
  scale.y = size.scale;
  return PhotoAreaUnder(composition, scale, composition.photo,
                        QRect(0, 0, size.width, size.height));
}

namespace {

// Rows per band of an output drawn on several threads: small enough that
// the encoder starts early, a multiple of the encoder's 16-row blocks.
constexpr int kBandRows = 128;

// Which bands of an output are drawn, for an encoder that follows them.
class BandProgress {
 public:
  explicit BandProgress(int height)
      : height_(height), done_(std::size_t((height + kBandRows - 1) / kBandRows), false) {}

  void Finished(std::size_t band, bool drawn) {
    {
      const std::lock_guard lock(mutex_);
      done_[band] = true;
      failed_ = failed_ || !drawn;
      while (leadingBands_ < done_.size() && done_[leadingBands_]) ++leadingBands_;
    }
    changed_.notify_all();
  }

  int WaitFor(int rows) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return failed_ || Ready() >= rows; });
    return failed_ ? 0 : Ready();
  }

 private:
  int Ready() const { return std::min(height_, int(leadingBands_) * kBandRows); }

  const int height_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<bool> done_;
  std::size_t leadingBands_ = 0;
  bool failed_ = false;
};

// An output's pixels and what its layers are drawn from.
class OutputDrawing {
 public:
  OutputDrawing(const Composition& composition, RenderProfile profile,
                const ArrivingLayers& arriving = {})
      : OutputDrawing(composition,
                      RenderSizeOf(profile, composition.printSize, composition.canvasWidth,
                                   composition.canvasHeight),
                      PixelFormatOf(profile), FileDensityOf(profile),
                      TextFontFactorsOf(profile, composition.printSize), arriving) {}
  OutputDrawing(const Composition& composition, RenderSize size, PixelFormat format,
                std::optional<int> density, TextFontFactors fonts,
                const ArrivingLayers& arriving = {})
      : composition_(composition), photoRows_(arriving.photoRows) {
    // The matte covers every pixel first: the image is not cleared.
    image_ = MakeDrawingTarget(size.width, size.height, format);
    if (image_.isNull()) return;
    if (density) {
      const int dotsPerMeter = int(std::lround(*density / 0.0254));
      image_.setDotsPerMeterX(dotsPerMeter);
      image_.setDotsPerMeterY(dotsPerMeter);
    }
    bits_ = image_.bits();  // taken here, before any thread reads the image
    // A photo still arriving is drawn as it decodes, at close to its size.
    photo_ = photoRows_ != nullptr ? composition.photo
                                   : PhotoForOutput(composition, size.scale, size.scale);
    const Image& frame = composition.sizeFrames[SizeIndex(composition.printSize)].Pixels();
    const QRect whole(0, 0, size.width, size.height);
    scale_.x = size.scale;
    scale_.y = size.scale;
    scale_.fontHeight = fonts.height;
    scale_.fontWidth = fonts.width;
    sources_.photo = &photo_;
    sources_.frame = frame.isNull() ? nullptr : &frame;
    sources_.frameRect = whole;
    sources_.matteRect = whole;
    if (sources_.frame != nullptr) {
      frameRows_ = arriving.frameRows;
      frameSpent_ = arriving.frameRows != nullptr && arriving.frameSpent;
    }
  }
  OutputDrawing(const OutputDrawing&) = delete;
  OutputDrawing& operator=(const OutputDrawing&) = delete;

  const Image& Pixels() const { return image_; }

  // Draws the output on a thread of its own, started here, reporting each
  // band finished to progress. Qt draws a glyph the first time a thread
  // draws it at a size a little differently from later times: on a fresh
  // thread, the same composition comes out the same whatever the calling
  // thread drew before. With no thread to be had it is drawn here and now.
  std::jthread StartDrawing(BandProgress& progress) {
    try {
      return std::jthread([this, &progress] {
        // The photo's decode is the longest path: the drawing that follows
        // its rows, and every thread it starts, come after it.
        if (photoRows_ != nullptr) YieldToOtherThreads();
        Draw(progress);
      });
    } catch (const std::system_error&) {
      Draw(progress);
      return {};
    }
  }

 private:
  // The matte and the photo whole; then the frame in bands of rows, each
  // drawn by whichever thread is free, with the texts following band by
  // band on this thread.
  void Draw(BandProgress& progress) {
    const int height = image_.height();
    const std::size_t bands = std::size_t((height + kBandRows - 1) / kBandRows);
    BandProgress photoDrawn(height);
    std::jthread photoDrawer;
    if (photoRows_ == nullptr) {
      Image view = View();
      Surface surface(&view);
      DrawMatteAndPhoto(surface, composition_, scale_, sources_);
      for (std::size_t band = 0; band < bands; ++band)
        photoDrawn.Finished(band, surface.IsActive());
    } else {
      try {
        photoDrawer = std::jthread([&] { DrawArrivingPhoto(photoDrawn); });
      } catch (const std::system_error&) {
        DrawArrivingPhoto(photoDrawn);
      }
    }
    BandProgress framed(height);
    ItemCounter counter(bands);
    const auto drawFrameBands = [&] {
      RunOnThreads(ThreadsFor(bands, 0, UsableCores()), [&](int) {
        // A device takes one painter at a time: each thread paints through
        // a view of its own.
        Image view = View();
        std::size_t band = 0;
        while (counter.Next(band)) {
          const int end = std::min(height, int(band + 1) * kBandRows);
          bool drawn = photoDrawn.WaitFor(end) >= end;
          if (frameRows_ != nullptr) frameRows_->WaitFor(FrameRows(Band(band).clip).second);
          if (drawn) {
            Surface surface(&view);
            DrawFrame(surface, Band(band));
            drawn = surface.IsActive();
          }
          framed.Finished(band, drawn);
        }
      });
    };
    std::jthread frameDrawer;
    try {
      frameDrawer = std::jthread(drawFrameBands);
    } catch (const std::system_error&) {
      drawFrameBands();  // no thread to be had: the frame first, then the texts
    }
    Image view = View();
    for (std::size_t band = 0; band < bands; ++band) {
      const int end = std::min(height, int(band + 1) * kBandRows);
      bool drawn = framed.WaitFor(end) >= end;
      // Every band to here has its frame: the rows only they read are spent.
      if (frameSpent_ && drawn && band + 1 < bands) {
        GiveBackRows(*sources_.frame, 0, FrameRows(Band(band + 1).clip).first);
      }
      if (drawn) {
        Surface surface(&view);
        drawn = surface.IsActive();
        DrawTexts(surface, composition_, scale_, Band(band));
      }
      progress.Finished(band, drawn);
    }
  }

  // The matte and the photo band by band from the top, each band once the
  // decode has made final the photo rows it reads.
  void DrawArrivingPhoto(BandProgress& photoDrawn) {
    Image view = View();
    const std::size_t bands = std::size_t((image_.height() + kBandRows - 1) / kBandRows);
    for (std::size_t band = 0; band < bands; ++band) {
      LayerSources banded = Band(band);
      banded.matteRect = banded.clip;
      photoRows_->WaitFor(PhotoRowsUnder(composition_, scale_, photo_, banded.clip));
      Surface surface(&view);
      surface.SetClip(banded.clip);
      DrawMatteAndPhoto(surface, composition_, scale_, banded);
      photoDrawn.Finished(band, surface.IsActive());
    }
  }

  // The pixels as an image of their own, with the density, so that texts
  // come out the same size; the encoder reads the output meanwhile.
  Image View() const {
    Image view(bits_, image_.width(), image_.height(), image_.bytesPerLine(), image_.format());
    view.setDotsPerMeterX(image_.dotsPerMeterX());
    view.setDotsPerMeterY(image_.dotsPerMeterY());
    return view;
  }

  // The rows of the frame a part of the output reads, first and one past
  // the last: where the frame's scaling onto the output puts them, and a
  // row more either side for its smooth scaling.
  std::pair<int, int> FrameRows(const QRect& part) const {
    const Image& frame = *sources_.frame;
    const QRect& onto = sources_.frameRect;
    if (onto.height() <= 0) return {0, frame.height()};
    const double rowsPerRow = double(frame.height()) / onto.height();
    const double top = std::floor((part.top() - onto.top()) * rowsPerRow) - 1;
    const double bottom = std::ceil((part.bottom() + 1 - onto.top()) * rowsPerRow) + 1;
    const auto held = [&](double row) { return int(std::clamp(row, 0.0, double(frame.height()))); };
    return {held(top), held(bottom)};
  }

  LayerSources Band(std::size_t band) const {
    LayerSources banded = sources_;
    banded.clip = QRect(0, int(band) * kBandRows, image_.width(), kBandRows) & image_.rect();
    return banded;
  }

  const Composition& composition_;
  RowArrival* const photoRows_;
  RowArrival* frameRows_ = nullptr;
  bool frameSpent_ = false;
  Image image_;
  uchar* bits_ = nullptr;
  Image photo_;
  LayerScale scale_;
  LayerSources sources_;
};

}  // namespace

namespace {

Image DrawOutput(OutputDrawing& drawing) {
  const Image& image = drawing.Pixels();
  if (image.isNull()) return {};
  BandProgress progress(image.height());
  { const std::jthread drawer = drawing.StartDrawing(progress); }
  if (progress.WaitFor(image.height()) < image.height()) return {};
  return image;
}

}  // namespace

Image RenderImage(const Composition& composition, RenderProfile profile) {
  OutputDrawing drawing(composition, profile);
  return DrawOutput(drawing);
}

Image RenderForScreen(const Composition& composition, QSize screenPixels) {
  const RenderSize standard =
      RenderSizeOf(RenderProfile::StandardJpeg, composition.printSize, 0, 0);
  if (screenPixels.width() <= 0 || screenPixels.height() <= 0 || standard.width <= 0 ||
      standard.height <= 0) {
    return {};
  }
  // The largest creation that fits the screen, drawn at that size (never
  // scaled afterwards): the limiting side takes the screen's exactly.
  const bool widthLimits = double(screenPixels.width()) / standard.width <=
                           double(screenPixels.height()) / standard.height;
  const double k = widthLimits ? double(screenPixels.width()) / standard.width
                               : double(screenPixels.height()) / standard.height;
  const RenderSize size{
      widthLimits ? screenPixels.width()
                  : std::max(1, int(std::int64_t(standard.width) * screenPixels.height() /
                                    standard.height)),
      widthLimits
          ? std::max(1, int(std::int64_t(standard.height) * screenPixels.width() / standard.width))
          : screenPixels.height(),
      standard.scale * k};
  const TextFontFactors jpeg =
      TextFontFactorsOf(RenderProfile::StandardJpeg, composition.printSize);
  OutputDrawing drawing(composition, size, PixelFormat::Argb32, std::nullopt,
                        {jpeg.height * k, jpeg.width * k});
  const Image creation = DrawOutput(drawing);
  if (creation.isNull()) return {};
  Image screen = MakeBlankImage(screenPixels.width(), screenPixels.height(), PixelFormat::Argb32);
  if (screen.isNull()) return {};
  screen.fill(OpaqueColor(composition.matteColor));
  Surface surface(&screen);
  if (!surface.IsActive()) return {};
  surface.Painter().drawImage(
      QPoint((screen.width() - creation.width()) / 2, (screen.height() - creation.height()) / 2),
      creation);
  return screen;
}

std::string NotEnoughMemoryToDraw() {
  return QCoreApplication::translate("Output", "There is not enough memory to draw the picture")
      .toStdString();
}

Status RenderComposition(const Composition& composition, const Settings& settings,
                         RenderProfile profile, const std::string& path,
                         const ArrivingLayers& arriving) {
  const Result<int> encoder = FindEncoder(EncoderMimeTypeOf(profile));
  if (!encoder) return encoder.Failure();
  OutputDrawing drawing(composition, profile, arriving);
  const Image& image = drawing.Pixels();
  if (image.isNull()) {
    return Fail(ErrorCode::TooLarge, NotEnoughMemoryToDraw());
  }
  // The encoder follows the drawing band by band, so the two overlap.
  BandProgress progress(image.height());
  const std::jthread drawer = drawing.StartDrawing(progress);
  // The JPEG encoder asks for more rows once it has taken those above the
  // row it asks for; any other encoder asks once, for every row.
  return SaveImage(image, path, encoder, settings.jpegQuality, [&](int rows) {
    if (rows < image.height()) GiveBackRows(image, 0, rows - 1);
    return progress.WaitFor(rows);
  });
}

}  // namespace lumenfold
